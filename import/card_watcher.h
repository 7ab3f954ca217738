// Watches for camera cards: every couple of seconds it reads the mount table
// (and asks UDisks2, where it runs, for the labels) and says when a removable
// volume with a DCIM folder appears or goes.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

#include "platform/mount_table.h"

namespace picsort::import {

// A mounted card with a DCIM folder.
struct Card {
  QString mountPoint;  // without a trailing "/"
  QString label;
};

class CardWatcher final : public QObject {
  Q_OBJECT

 public:
  // Reads `mountTable` with the device folders `devices` every `intervalMs`;
  // the cards already there at the first look are known, not announced.
  explicit CardWatcher(QObject* parent = nullptr, QString mountTable = QStringLiteral("/proc/self/mounts"),
                       platform::DeviceFolders devices = {}, int intervalMs = 2000);

  // Reads `mountTable` with `devices` from now on; the next look knows its cards without announcing them.
  void watch(QString mountTable, platform::DeviceFolders devices);
  // The cards mounted at the last look, in mount-table order.
  const std::vector<Card>& cards() const { return cards_; }
  // Looks now (the timer does so on its own).
  void poll();

 Q_SIGNALS:
  void cardAppeared(const picsort::import::Card& card);
  void cardGone(const QString& mountPoint);

 private:
  std::vector<Card> look() const;

  QString mountTable_;
  platform::DeviceFolders devices_;
  QTimer timer_;
  std::vector<Card> cards_;
  bool looked_ = false;
};

}  // namespace picsort::import
