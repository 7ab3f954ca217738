// Marks in the file list for the pictures copied or moved out of the folder
// on show during this session, so that the user sees which ones are done: a
// copy stays in the list marked, and a moved picture that comes back (an
// undo, a refresh) is marked too.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "session/file_list_model.h"
#include "session/session.h"
#include "session/window_services.h"

namespace picsort::culling {

class SortedMarks final : public QObject {
  Q_OBJECT

 public:
  SortedMarks(session::WindowServices& window, QObject* parent);

  // The picture at `source` went into a destination.
  void pictureSorted(const QString& source);
  // One of its sorts was taken back: marked while any other stands.
  void sortUndone(const QString& source);
  // The list asks again for the marks of its rows.
  void markList();

 private:
  // The mark of a sorted picture's entry: green italic text, with a hint.
  session::RowMarks marksOf(const listing::ListEntry& entry) const;

  session::WindowServices& window_;
  QHash<QString, int> sorted_;  // full paths of the sorted pictures, with how many sorts of each stand
  bool marking_ = false;        // a markList is on its way
  bool anyMarked_ = false;      // some entry may carry a mark
};

}  // namespace picsort::culling
