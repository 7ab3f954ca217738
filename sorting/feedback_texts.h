// The one-line reports of the sorting commands, shown in the bottom bar after
// a copy, move, trash, delete, rename or undo has done its work.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace picsort::sorting {

// The picture at `path` as the list names it with its `companions` (names or
// paths): "IMG_0035.JPG (+DNG,XMP)".
QString pictureLabel(const QString& path, const std::vector<std::string>& companions);
// The name a destination goes by: its button's caption, else its folder's name.
QString destinationName(const QString& caption, const QString& folder);
// "IMG_0035.JPG を 旅行 に移動しました" (or コピー); `finalName` is named when it
// differs from the picture's own name (a prefix or a typed name).
QString sortedText(bool move, const QString& picture, const QString& destination, const QString& ownName,
                   const QString& finalName);
// "IMG_0035.JPG をごみ箱に移動しました".
QString trashedText(const QString& picture);
// "IMG_0035.JPG を削除しました".
QString deletedText(const QString& picture);
// "IMG_0035.JPG の名前を 旅行_01.JPG に変更しました".
QString renamedText(const QString& picture, const QString& newName);
// "IMG_0035.JPG の移動を元に戻しました" (or コピー).
QString undoneText(bool move, const QString& picture);
// "フォルダー 旅行 を作成しました", with the last component of `folder`.
QString newFolderText(const QString& folder);
// The destination name of the desktop copy.
QString desktopName();

}  // namespace picsort::sorting
