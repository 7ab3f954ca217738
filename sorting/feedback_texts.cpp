#include "sorting/feedback_texts.h"

#include <QCoreApplication>

#include "listing/companions.h"
#include "listing/name_rules.h"
#include "platform/qt_text.h"

namespace picsort::sorting {

using platform::bytes;
using platform::qs;

namespace {

// The translation context of these texts.
class FeedbackTexts {
  Q_DECLARE_TR_FUNCTIONS(FeedbackTexts)
};

}  // namespace

QString pictureLabel(const QString& path, const std::vector<std::string>& companions) {
  return qs(listing::entryLabel(listing::fileNamePart(bytes(path)), companions));
}

QString newFolderText(const QString& folder) {
  return FeedbackTexts::tr("フォルダー %1 を作成しました").arg(qs(listing::fileNamePart(bytes(folder))));
}

QString destinationName(const QString& caption, const QString& folder) {
  return caption.isEmpty() ? qs(listing::folderCaption(bytes(folder))) : caption;
}

QString sortedText(bool move, const QString& picture, const QString& destination, const QString& ownName,
                   const QString& finalName) {
  if (finalName != ownName) {
    return (move ? FeedbackTexts::tr("%1 を %2 に %3 として移動しました")
                 : FeedbackTexts::tr("%1 を %2 に %3 としてコピーしました"))
        .arg(picture, destination, finalName);
  }
  return (move ? FeedbackTexts::tr("%1 を %2 に移動しました") : FeedbackTexts::tr("%1 を %2 にコピーしました"))
      .arg(picture, destination);
}

QString trashedText(const QString& picture) { return FeedbackTexts::tr("%1 をごみ箱に移動しました").arg(picture); }

QString deletedText(const QString& picture) { return FeedbackTexts::tr("%1 を削除しました").arg(picture); }

QString renamedText(const QString& picture, const QString& newName) {
  return FeedbackTexts::tr("%1 の名前を %2 に変更しました").arg(picture, newName);
}

QString undoneText(bool move, const QString& picture) {
  return (move ? FeedbackTexts::tr("%1 の移動を元に戻しました") : FeedbackTexts::tr("%1 のコピーを元に戻しました"))
      .arg(picture);
}

QString desktopName() { return FeedbackTexts::tr("デスクトップ"); }

}  // namespace picsort::sorting
