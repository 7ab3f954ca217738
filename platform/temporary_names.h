// The hidden temporary files that a copy writes before it publishes its file,
// ".picsort-<host>-<pid>-<n>-<stamp>.tmp": the machine and the process in the
// name tell whose a file is, so that on a folder shared by several machines
// only this machine's leftovers of ended processes are ever removed.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace picsort::platform {

// This machine's name as temporary names carry it: letters, digits, '.' and
// '-' (any other byte becomes '_'), at most 40 of them; "host" when unknown.
const std::string& temporaryHostTag();

// A temporary name of this process: `counter` and `stamp` make it unique.
std::string temporaryFileName(unsigned counter, unsigned long stamp);

// Whose temporary file a name is.
struct TemporaryOwner {
  std::string host;
  pid_t pid = 0;
};

// The owner of a temporary name of ours; nullopt for any other name (the
// older names without a machine included: they could be another machine's).
std::optional<TemporaryOwner> temporaryFileOwner(const std::string& name);

// Removes from the folder `dir` (a descriptor) the temporaries that a killed
// PICSORT left: this machine's, of a process that no longer runs, regular
// files of our own user.
void removeLeftoverTemporaries(int dir);
// The same for a folder by its path; nothing happens when it cannot be opened.
void removeLeftoverTemporariesIn(const std::string& folder);

}  // namespace picsort::platform
