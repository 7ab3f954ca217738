#include "listing/companions.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/ascii_case.h"

namespace picsort::listing {

namespace {

bool isJpeg(const std::string& name) {
  const std::string extension = extensionOf(name);
  return sameExtension(extension, ".jpg") || sameExtension(extension, ".jpeg");
}

// One group while it is collected: its members in list order, each marked
// whether the list shows it.
struct Collected {
  std::vector<std::string> members;
  std::vector<bool> shown;
};

// The group's entry, or nothing when the list shows none of its members.
std::optional<ListEntry> entryOf(const Collected& group) {
  // The JPEG stands for the group, else its first member the list shows.
  std::optional<std::size_t> lead;
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    if (!group.shown[i]) continue;
    if (!lead) lead = i;
    if (isJpeg(group.members[i])) {
      lead = i;
      break;
    }
  }
  if (!lead) return std::nullopt;
  ListEntry entry{group.members[*lead], {}, {}};
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    if (i != *lead) entry.companions.push_back(group.members[i]);
  }
  entry.label = entryLabel(entry.name, entry.companions);
  return entry;
}

// Sorts `names` (in list order) into groups by folded base name, each group at
// the place of its first member. Members are the pictures and the sidecars; of
// two with the same extension (letter case aside) the later one is a group of its own.
std::vector<Collected> collect(const std::vector<std::string>& names, const listing::NameFilter& isPicture,
                               const listing::NameFilter& isShown) {
  std::vector<Collected> groups;
  std::map<std::string, std::size_t> groupOfBase;
  for (const std::string& name : names) {
    const bool shown = isShown(name);
    if (!shown && !isPicture(name) && !sameExtension(extensionOf(name), kSidecarExtension)) continue;
    const auto [found, added] = groupOfBase.try_emplace(groupBase(name), groups.size());
    if (added) groups.emplace_back();
    Collected& group = groups[found->second];
    const std::string extension = extensionOf(name);
    const bool taken = std::any_of(group.members.begin(), group.members.end(), [&](const std::string& member) {
      return sameExtension(extensionOf(member), extension);
    });
    if (taken) {
      groups.push_back({{name}, {shown}});
    } else {
      group.members.push_back(name);
      group.shown.push_back(shown);
    }
  }
  return groups;
}

}  // namespace

std::string entryLabel(const std::string& name, const std::vector<std::string>& companions) {
  if (companions.empty()) return name;
  std::string label = name + " (+";
  for (std::size_t i = 0; i < companions.size(); ++i) {
    if (i > 0) label += ',';
    const std::string extension = extensionOf(companions[i]);
    if (!extension.empty()) {
      std::transform(extension.begin() + 1, extension.end(), std::back_inserter(label), platform::upperAscii);
    }
  }
  return label + ")";
}

std::string baseName(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string groupBase(const std::string& name) { return platform::lowerAsciiCopy(baseName(name)); }

std::vector<ListEntry> groupEntries(const std::vector<std::string>& names, const std::string& shownMask,
                                    const std::string& pictureMask, bool grouping) {
  const auto shown = [&shownMask](const std::string& name) { return listing::matchesMask(name, shownMask); };
  std::vector<ListEntry> entries;
  if (!grouping) {
    for (const std::string& name : names) {
      if (shown(name)) entries.push_back({name, {}, name});
    }
    return entries;
  }
  const auto picture = [&pictureMask](const std::string& name) { return listing::matchesMask(name, pictureMask); };
  for (const Collected& group : collect(names, picture, shown)) {
    if (std::optional<ListEntry> entry = entryOf(group)) entries.push_back(std::move(*entry));
  }
  return entries;
}

std::vector<ListEntry> listGroupedFiles(const std::string& folder, const std::string& shownMask,
                                        const std::string& pictureMask, bool grouping) {
  return groupEntries(listing::listFiles(folder, listedMask(shownMask, pictureMask, grouping)), shownMask, pictureMask,
                      grouping);
}

std::string listedMask(const std::string& shownMask, const std::string& pictureMask, bool grouping) {
  return grouping ? shownMask + ";" + pictureMask + ";*" + kSidecarExtension : shownMask;
}

std::vector<std::string> companionPaths(const std::string& path, const std::string& pictureMask, bool grouping) {
  if (!grouping) return {};
  // Only the names of the picture's base are looked at, so a big folder costs one read of its names.
  const std::string base = groupBase(fileNamePart(path));
  return companionPathsAmong(
      path,
      listing::listFilesWhere(listing::parentFolder(path),
                              [&base](const std::string& other) { return groupBase(other) == base; }),
      pictureMask);
}

std::vector<std::string> companionPathsAmong(const std::string& path, const std::vector<std::string>& namesOfBase,
                                             const std::string& pictureMask) {
  std::vector<std::string> paths;
  const std::string folder = listing::parentFolder(path);
  const std::string name = fileNamePart(path);
  // The picture counts as one even when only a narrowed mask lists it.
  const auto picture = [&](const std::string& other) {
    return other == name || listing::matchesMask(other, pictureMask);
  };
  for (const Collected& group : collect(namesOfBase, picture, picture)) {
    if (std::find(group.members.begin(), group.members.end(), name) == group.members.end()) continue;
    for (const std::string& member : group.members) {
      if (member != name) paths.push_back(listing::joinPath(folder, member));
    }
  }
  return paths;
}

std::vector<platform::PathPair> groupMembers(const std::string& source, const std::string& target,
                                             const std::vector<std::string>& companions) {
  std::vector<platform::PathPair> members{{source, target}};
  const std::string folder = listing::parentFolder(target);
  const std::string base = baseName(fileNamePart(target));
  for (const std::string& companion : companions) {
    members.push_back({companion, listing::joinPath(folder, base + extensionOf(companion))});
  }
  return members;
}

}  // namespace picsort::listing
