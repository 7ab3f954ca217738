// Saving the displayed picture as JPEG or BMP, with the save dialog's name
// and extension rules.
#include "save/save_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <cerrno>

#include "platform/modal.h"
#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "save/jpeg_quality_dialog.h"
#include "save/picture_files.h"
#include "save/save_failure_message.h"
#include "save/save_names.h"
#include "settings/data_folder.h"

namespace picsort::save {

using platform::bytes;
using platform::modal;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::qs;

QString SaveCommands::askSavePath(const QString& filter, const QString& extension) {
  QWidget* const parent = &window_.window();
  const QString caption = tr("名前を付けて保存");
  // The shown file's name, its own extension removed, with the new one.
  QString shown = window_.session().entries().fileName();
  if (shown.isEmpty()) shown = window_.session().picturePath();
  const QFileInfo file(shown);
  const QString suggested = qs(suggestedName(bytes(file.fileName()), ("." + extension).toStdString()));
  QString selected = filter;
  const QString chosen = modal().saveFileName(parent, caption, file.dir().filePath(suggested), filter, &selected);
  if (chosen.isEmpty()) return {};
  // A name typed without an extension gets the default one; the dialog only
  // asked about replacing the name as typed, so a file under the completed
  // name is confirmed here.
  const QString path = qs(withDefaultExtension(bytes(chosen), extension.toStdString()));
  if (path != chosen && QFileInfo::exists(path) &&
      modal().message(parent, tr("%1 は既に存在します。\n置き換えますか?").arg(QFileInfo(path).fileName()), caption,
                      MsgButtons::YesNo) != MsgAnswer::Yes) {
    return {};
  }
  return path;
}

SaveCommands::SaveCommands(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), qualityDialog_(new JpegQualityDialog(window.settings(), &window.window())) {
  setObjectName(QStringLiteral("saveCommands"));
  connect(controls.saveJpegItem, &QAction::triggered, this, &SaveCommands::saveAsJpeg);
  connect(controls.saveJpegButton, &QToolButton::clicked, this, &SaveCommands::saveAsJpeg);
  connect(controls.saveBmpItem, &QAction::triggered, this, &SaveCommands::saveAsBmp);
}

void SaveCommands::saveAsBmp() {
  if (window_.session().picturePath().isEmpty()) return;
  const QString path = askSavePath(tr("ＢＭＰ形式 (*.bmp)"), QStringLiteral("bmp"));
  if (!path.isEmpty()) {
    const SaveOutcome saved = writeDisplayedBmp(window_.pictureControl().engine(), bytes(path));
    if (!saved.ok()) reportSaveFailure(&window_.window(), path, saved.error);
  }
  // A file saved into the shown folder appears in the list.
  window_.refresh();
}

void SaveCommands::saveAsJpeg() {
  if (window_.session().picturePath().isEmpty()) return;
  const QString path = askSavePath(tr("ＪＰＥＧ形式 (*.jpg *.jpeg)"), QStringLiteral("jpg"));
  if (!path.isEmpty()) {
    graphics::Dib displayed;
    window_.pictureControl().engine().saveToBitmap(displayed);
    if (displayed.empty()) {
      reportSaveFailure(&window_.window(), path, EINVAL);
    } else {
      qualityDialog_->prepareShowing(displayed, path, qs(settings::dataFolderFor(settings::DataKind::Temporary)),
                                     window_.session().picturePath());
      modal().exec(*qualityDialog_);
      qualityDialog_->endShowing();
    }
  }
  window_.refresh();
}

}  // namespace picsort::save
