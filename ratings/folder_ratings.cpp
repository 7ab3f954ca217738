#include "ratings/folder_ratings.h"

#include "listing/folder_listing.h"
#include "ratings/xmp_sidecar.h"

namespace picsort::ratings {

std::vector<Rating> readEntryRatings(const std::string& folder, const std::vector<listing::ListEntry>& entries,
                                     const PathExists& exists) {
  std::vector<Rating> ratings(entries.size());
  std::vector<std::string> companions;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    companions.clear();
    for (const std::string& name : entries[i].companions) companions.push_back(listing::joinPath(folder, name));
    const std::string picture = listing::joinPath(folder, entries[i].name);
    const std::string sidecar = sidecarPath(picture, companions, exists);
    // The new-sidecar name of an entry without one: nothing to read.
    if (companions.empty() && !exists(sidecar)) continue;
    ratings[i] = readSidecar(sidecar).rating;
  }
  return ratings;
}

}  // namespace picsort::ratings
