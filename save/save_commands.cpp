// Saving the displayed picture: JPEG1Click (also ToolButton10) and BMP1Click,
// the save dialog's name and extension rules, and the wiring of the commands.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <cerrno>

#include "app/data_folder.h"
#include "app/main_window.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "rotateimage/trotateimage.h"
#include "save/jpeg_quality_dialog.h"
#include "save/picture_files.h"
#include "save/save_names.h"
#include "view/folder_widgets.h"

using picsort::platform::qs;

using picsort::platform::modal;
using picsort::platform::MsgAnswer;
using picsort::platform::MsgButtons;

namespace {

const QString kSaveCaption = QStringLiteral("名前を付けて保存");

// Asks where to save the shown picture, offering its name with `extension`;
// empty when the user cancelled.
QString askSavePath(TZNPICSORT& window, const QString& filter, const QString& extension) {
  // The shown file's name, its own extension removed, with the new one.
  QString shown = window.FileListBox1->fileName();
  if (shown.isEmpty()) shown = window.currentPicturePath();
  const QFileInfo file(shown);
  const QString suggested =
      qs(picsort::save::suggestedName(file.fileName().toStdString(), ("." + extension).toStdString()));
  QString selected = filter;
  const QString chosen = modal().saveFileName(&window, kSaveCaption, file.dir().filePath(suggested), filter, &selected);
  if (chosen.isEmpty()) return {};
  // A name typed without an extension gets the default one; the dialog only
  // asked about replacing the name as typed, so a file under the completed
  // name is confirmed here.
  const QString path = qs(picsort::save::withDefaultExtension(chosen.toStdString(), extension.toStdString()));
  if (path != chosen && QFileInfo::exists(path) &&
      modal().message(&window, QStringLiteral("%1 は既に存在します。\n置き換えますか?").arg(QFileInfo(path).fileName()),
                      kSaveCaption, MsgButtons::YesNo) != MsgAnswer::Yes) {
    return {};
  }
  return path;
}

void reportFailure(QWidget* parent, const QString& path, const picsort::save::SaveOutcome& outcome) {
  modal().message(parent, qs(picsort::save::failureText(path.toStdString(), outcome)),
                  qs(picsort::save::kFailureCaption), MsgButtons::Ok);
}

}  // namespace

void TZNPICSORT::wireSaving() {
  Form6 = new TForm6(settings, this);
  connect(JPEG1, &QAction::triggered, this, &TZNPICSORT::JPEG1Click);
  connect(ToolButton10, &QToolButton::clicked, this, &TZNPICSORT::JPEG1Click);
  connect(BMP1, &QAction::triggered, this, &TZNPICSORT::BMP1Click);
  wireClipboard();
}

void TZNPICSORT::BMP1Click() {
  if (currentPicturePath().isEmpty()) return;
  const QString path = askSavePath(*this, QStringLiteral("ＢＭＰ形式 (*.bmp)"), QStringLiteral("bmp"));
  if (!path.isEmpty()) {
    const picsort::save::SaveOutcome saved = picsort::save::writeDisplayedBmp(RImage1->engine(), path.toStdString());
    if (!saved.ok()) reportFailure(this, path, saved);
  }
  // A file saved into the shown folder appears in the list.
  Refresh1Click(this);
}

void TZNPICSORT::JPEG1Click() {
  if (currentPicturePath().isEmpty()) return;
  const QString path = askSavePath(*this, QStringLiteral("ＪＰＥＧ形式 (*.jpg *.jpeg)"), QStringLiteral("jpg"));
  if (!path.isEmpty()) {
    picsort::graphics::Dib displayed;
    RImage1->engine().saveToBitmap(displayed);
    if (displayed.empty()) {
      reportFailure(this, path, {EINVAL, picsort::save::failureReason(EINVAL)});
    } else {
      Form6->FormShow(displayed, path, qs(picsort::app::folderOfPath(settingsPath.toStdString())));
      modal().exec(*Form6);
      Form6->FormClose();
    }
  }
  Refresh1Click(this);
}
