// The few services of the desktop the program uses: the trash, the desktop
// folder, opening files and web addresses, starting other programs.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "platform/file_ops.h"

namespace picsort::platform {

// Moves `path` to the freedesktop trash: the home trash, or the volume's own
// .Trash-<uid> on another file system. Fails when the trash refuses it. On
// success `trashedAt` (when given) receives where the file now lies, as bytes.
FileResult moveToTrash(const QString& path, std::string* trashedAt = nullptr);

// The user's desktop folder (XDG user dirs, else ~/Desktop), without a trailing
// slash. It is not created when missing.
QString desktopFolder();

// Opens an absolute path or a URL with a scheme in the desktop's default application.
FileResult openWithDesktop(const QString& pathOrUrl);

// Starts `program` detached, handing it `arguments` as they are (never through a shell).
FileResult startProgram(const QString& program, const QStringList& arguments);

// Starts what the external-program `line` names (a path, a command name on
// PATH, or a .desktop launcher: see resolveProgramLine) with `picture` as one
// argument; a line that cannot be run fails with a reason naming the file.
FileResult startProgramLine(const QString& line, const QString& picture);

// True when `path` is a regular file that this user may execute.
bool isExecutableProgram(const QString& path);

}  // namespace picsort::platform
