// The group journal of this run (platform/group_journal.h): where it is kept,
// the repair of what an earlier run left split, and the one line on the
// feedback line that tells the user what was repaired, at the start and when
// a folder named in an unfinished record is next listed.
#pragma once

#include <QString>
#include <vector>

#include "platform/group_journal.h"

namespace picsort::session {
class WindowServices;
}

namespace picsort::sorting {

// "中断された移動を修復しました: IMG_0035.JPG は card にそろっています" for one
// repair (the folder by its caption), with "ほか N 件" for more; empty for
// none. A group left split says that it could not be repaired and where to look.
QString groupRepairText(const std::vector<platform::GroupRepair>& repairs);

// Keeps the group journal in the state folder, removes the temporaries that
// a killed run left in the folders of its last operations, repairs its
// unfinished group operations and tells `window` in one line once it shows;
// the repairs that a later listing makes are told likewise, while `window` lives.
void startGroupJournal(session::WindowServices& window);

}  // namespace picsort::sorting
