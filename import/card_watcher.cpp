#include "import/card_watcher.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/qt_text.h"
#include "platform/udisks_volumes.h"

namespace picsort::import {

CardWatcher::CardWatcher(QObject* parent, QString mountTable, platform::DeviceFolders devices, int intervalMs)
    : QObject(parent), mountTable_(std::move(mountTable)), devices_(std::move(devices)) {
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &CardWatcher::poll);
  timer_.start();
}

void CardWatcher::watch(QString mountTable, platform::DeviceFolders devices) {
  mountTable_ = std::move(mountTable);
  devices_ = std::move(devices);
  looked_ = false;
  cards_.clear();
}

std::vector<Card> CardWatcher::look() const {
  const auto entries = platform::parseMountTable(platform::readMountTable(platform::bytes(mountTable_)));
  // UDisks2 knows the labels and the removable drives the mount table cannot tell; without it the table alone.
  const std::vector<platform::UdisksVolume> udisks = platform::UdisksVolumes::removable();
  std::vector<Card> found;
  const auto add = [&found](const QString& mountPoint, const QString& label) {
    if (std::any_of(found.begin(), found.end(), [&](const Card& card) { return card.mountPoint == mountPoint; })) {
      return;
    }
    // FAT and exFAT cards ignore the letter case of the folder's name.
    if (!QFileInfo(mountPoint + QStringLiteral("/DCIM")).isDir() &&
        !QFileInfo(mountPoint + QStringLiteral("/dcim")).isDir()) {
      return;
    }
    found.push_back({mountPoint, label});
  };
  for (const platform::UdisksVolume& volume : udisks) {
    add(volume.mountPoint, volume.label.isEmpty() ? QFileInfo(volume.mountPoint).fileName() : volume.label);
  }
  for (const platform::RemovableVolume& volume : platform::removableVolumes(entries, devices_)) {
    add(platform::qs(volume.mountPoint), platform::qs(volume.label));
  }
  return found;
}

void CardWatcher::poll() {
  std::vector<Card> now = look();
  const bool first = !looked_;
  looked_ = true;
  std::vector<Card> before = std::move(cards_);
  cards_ = now;
  if (first) return;
  for (const Card& card : before) {
    if (std::none_of(now.begin(), now.end(), [&](const Card& c) { return c.mountPoint == card.mountPoint; })) {
      Q_EMIT cardGone(card.mountPoint);
    }
  }
  for (const Card& card : now) {
    if (std::none_of(before.begin(), before.end(), [&](const Card& c) { return c.mountPoint == card.mountPoint; })) {
      Q_EMIT cardAppeared(card);
    }
  }
}

}  // namespace picsort::import
