// The first picture after the program starts, exec to pixels on the X
// display, as the window benchmarks time it: the benchmark runs itself as a
// child that starts PICSORT on a file and prints once that file is painted.
#pragma once

#include <QString>
#include <QStringList>

namespace picsort::bench {

// The child's flag; its argument is the file to open.
inline constexpr char kFirstPictureFlag[] = "--first-picture";

// The child: PICSORT's own start on argv[2], printing "painted" once it is
// on screen, then quitting. argv[0] is the program.
int firstPictureChild(char** argv);

// Runs this program as a child with `arguments`; its first line of output,
// and in `elapsedMs` the time from its start to that line.
QString runChild(const QStringList& arguments, double& elapsedMs);

// Milliseconds from exec of a child on `file` to its first picture painted; negative when it failed.
double firstPictureMs(const QString& file);

}  // namespace picsort::bench
