#include "save/save_failure_message.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

#include "platform/modal.h"

namespace picsort::save {

namespace {

QString cause(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return QCoreApplication::translate("SaveFailure", "保存先のフォルダーが見つかりません。");
    case EROFS:
      return QCoreApplication::translate("SaveFailure", "保存先は書き込みが禁止されています（読み取り専用）。");
    case EACCES:
    case EPERM:
      return QCoreApplication::translate("SaveFailure", "保存先に書き込む権限がありません。");
    case ENOSPC:
    case EDQUOT:
      return QCoreApplication::translate("SaveFailure", "保存先の空き容量が足りません。");
    case EFBIG:
      return QCoreApplication::translate("SaveFailure", "ファイルが大きすぎて保存できません。");
    case EISDIR:
      return QCoreApplication::translate("SaveFailure", "同じ名前のフォルダーがあります。");
    case ENAMETOOLONG:
      return QCoreApplication::translate("SaveFailure", "ファイル名が長すぎます。");
    case ENOMEM:
      return QCoreApplication::translate("SaveFailure", "メモリが足りません。");
    case EINVAL:
      return QCoreApplication::translate("SaveFailure", "保存する画像がありません。");
    default:
      return QCoreApplication::translate("SaveFailure", "書き込みに失敗しました（%1）。")
          .arg(QString::fromLocal8Bit(std::strerror(error)));
  }
}

}  // namespace

void reportSaveFailure(QWidget* parent, const QString& path, int error) {
  platform::modal().message(
      parent,
      QCoreApplication::translate("SaveFailure", "画像「%1」を保存できませんでした。\n%2").arg(path, cause(error)),
      QCoreApplication::translate("SaveFailure", "画像保存の中止"), platform::MsgButtons::Ok);
}

}  // namespace picsort::save
