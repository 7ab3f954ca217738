#include "platform/udisks_volumes.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QVariantMap>

namespace {

using InterfaceMap = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, InterfaceMap>;

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
// A bus call that does not answer soon must not hold the window.
constexpr int kCallMilliseconds = 3000;

QString tr(const char* text) { return QCoreApplication::translate("UdisksVolumes", text); }

// Every object UDisks2 manages with its interfaces and their properties; empty when it does not answer.
ObjectMap managedObjects() {
  if (!picsort::platform::UdisksVolumes::available()) return {};
  qDBusRegisterMetaType<InterfaceMap>();
  qDBusRegisterMetaType<ObjectMap>();
  QDBusInterface manager(kService, QStringLiteral("/org/freedesktop/UDisks2"),
                         QStringLiteral("org.freedesktop.DBus.ObjectManager"), QDBusConnection::systemBus());
  manager.setTimeout(kCallMilliseconds);
  const QDBusReply<ObjectMap> reply = manager.call(QStringLiteral("GetManagedObjects"));
  return reply.isValid() ? reply.value() : ObjectMap();
}

// The mount points of a Filesystem's "MountPoints" (an array of NUL-ended byte strings).
QStringList mountPointsOf(const QVariant& value) {
  QStringList points;
  QList<QByteArray> raw;
  if (value.canConvert<QDBusArgument>()) {
    value.value<QDBusArgument>() >> raw;
  } else {
    raw = value.value<QList<QByteArray>>();
  }
  for (QByteArray point : raw) {
    while (point.endsWith('\0')) point.chop(1);
    points << QString::fromLocal8Bit(point);
  }
  return points;
}

QString withoutSlash(QString path) {
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

}  // namespace

Q_DECLARE_METATYPE(InterfaceMap)
Q_DECLARE_METATYPE(ObjectMap)

namespace picsort::platform {

bool UdisksVolumes::available() {
  const QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kService);
  return registered.isValid() && registered.value();
}

std::vector<UdisksVolume> UdisksVolumes::removable() {
  const ObjectMap objects = managedObjects();
  std::vector<UdisksVolume> volumes;
  for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
    const InterfaceMap& interfaces = it.value();
    if (!interfaces.contains(kFilesystem) || !interfaces.contains(kBlock)) continue;
    const QVariantMap block = interfaces.value(kBlock);
    const QString drive = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    const QVariantMap driveProperties = objects.value(QDBusObjectPath(drive)).value(kDrive);
    if (!driveProperties.value(QStringLiteral("Removable")).toBool() &&
        !driveProperties.value(QStringLiteral("MediaRemovable")).toBool()) {
      continue;
    }
    for (const QString& point : mountPointsOf(interfaces.value(kFilesystem).value(QStringLiteral("MountPoints")))) {
      volumes.push_back({point, block.value(QStringLiteral("IdLabel")).toString(), it.key().path(), drive});
    }
  }
  return volumes;
}

QString UdisksVolumes::eject(const QString& mountPoint) {
  if (!available()) return tr("UDisks2 が動いていないため、取り出せません。");
  for (const UdisksVolume& volume : removable()) {
    if (withoutSlash(volume.mountPoint) != withoutSlash(mountPoint)) continue;
    QDBusInterface filesystem(kService, volume.block, kFilesystem, QDBusConnection::systemBus());
    filesystem.setTimeout(kCallMilliseconds * 5);
    const QDBusMessage unmounted = filesystem.call(QStringLiteral("Unmount"), QVariantMap());
    if (unmounted.type() == QDBusMessage::ErrorMessage) {
      return tr("取り外せませんでした（%1）").arg(unmounted.errorMessage());
    }
    QDBusInterface drive(kService, volume.drive, kDrive, QDBusConnection::systemBus());
    drive.setTimeout(kCallMilliseconds * 5);
    QDBusMessage ejected = drive.call(QStringLiteral("Eject"), QVariantMap());
    // A card reader without a tray cannot eject; powering it off makes it as safe to pull.
    if (ejected.type() == QDBusMessage::ErrorMessage) ejected = drive.call(QStringLiteral("PowerOff"), QVariantMap());
    if (ejected.type() == QDBusMessage::ErrorMessage) {
      return tr("取り外しましたが、取り出せませんでした（%1）").arg(ejected.errorMessage());
    }
    return {};
  }
  return tr("UDisks2 が管理する取り外し可能なボリュームではありません。");
}

}  // namespace picsort::platform
