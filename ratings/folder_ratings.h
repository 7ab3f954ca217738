// The ratings of a folder's list entries, read from the sidecars that exist:
// an entry without one is unrated without a file being opened, and a sidecar
// that names neither a rating nor a label is not handed to the XMP reader.
#pragma once

#include <string>
#include <vector>

#include "listing/companions.h"
#include "ratings/rating.h"
#include "ratings/sidecar_path.h"

namespace picsort::ratings {

// The rating of each of `entries` (the list of `folder`, in its order);
// `exists` answers whether a sidecar named otherwise than a companion stands there.
std::vector<Rating> readEntryRatings(const std::string& folder, const std::vector<listing::ListEntry>& entries,
                                     const PathExists& exists);

}  // namespace picsort::ratings
