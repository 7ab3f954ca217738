#include "listing/companions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/ascii_case.h"

namespace picsort::listing {

namespace {

// A name's extension as a view into it: from its last "." on, empty without one.
std::string_view extensionView(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool isJpeg(std::string_view name) {
  const std::string_view extension = extensionView(name);
  return platform::equalIgnoringAsciiCase(extension, ".jpg") || platform::equalIgnoringAsciiCase(extension, ".jpeg");
}

// The part of a name before its last "." (the whole name without one).
std::string_view baseView(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// A hash of a base with its ASCII letters folded, so bases that differ in case alone hash alike.
std::size_t foldedHash(std::string_view base) {
  std::size_t hash = 14695981039346656037ull;
  for (const char c : base) hash = (hash ^ static_cast<unsigned char>(platform::lowerAscii(c))) * 1099511628211ull;
  return hash;
}

constexpr std::uint32_t kNone = UINT32_MAX;

// The groups of one folder's names (in list order): members are the pictures
// and the sidecars (and what the list shows), joined by folded base name, the
// groups in the order of their first members, each member in list order; of
// two members with the same extension (letter case aside) the later one is a
// group of its own. Held flat, in a few arrays for the whole folder (a hash
// table of the groups by base, each group a chain through its members), so
// grouping a folder of 50,000 allocates nothing per name or group.
struct Groups {
  std::vector<std::uint32_t> first;  // each group's first member (an index into the names)
  std::vector<std::uint32_t> next;   // each name's next member of its group, kNone after the last
  std::vector<bool> shown;           // whether the list shows each name

  std::size_t count() const { return first.size(); }
  // Calls `visit(index)` for each member of group `g`, in list order.
  template <typename Visit>
  void forEachMember(std::size_t g, Visit visit) const {
    for (std::uint32_t member = first[g]; member != kNone; member = next[member]) visit(member);
  }
};

Groups collect(const std::vector<std::string>& names, const listing::NameFilter& isPicture,
               const listing::NameFilter& isShown) {
  Groups groups;
  groups.next.assign(names.size(), kNone);
  groups.shown.resize(names.size());
  std::vector<std::uint32_t> last;  // each group's last member so far
  groups.first.reserve(names.size());
  last.reserve(names.size());
  // Open addressing, at most half full: each slot kNone or a group found by its base.
  std::size_t capacity = 16;
  while (capacity < 2 * names.size()) capacity *= 2;
  std::vector<std::uint32_t> slots(capacity, kNone);
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool shown = isShown(name);
    groups.shown[i] = shown;
    if (!shown && !isPicture(name) && !sameExtension(extensionOf(name), kSidecarExtension)) continue;
    const std::string_view base = baseView(name);
    std::size_t slot = foldedHash(base) & (capacity - 1);
    while (slots[slot] != kNone && !platform::equalIgnoringAsciiCase(baseView(names[groups.first[slots[slot]]]), base))
      slot = (slot + 1) & (capacity - 1);
    const auto startGroup = [&] {
      groups.first.push_back(i);
      last.push_back(i);
      return static_cast<std::uint32_t>(groups.first.size() - 1);
    };
    if (slots[slot] == kNone) {
      slots[slot] = startGroup();
      continue;
    }
    const std::uint32_t group = slots[slot];
    const std::string_view extension = extensionView(name);
    bool taken = false;
    groups.forEachMember(group, [&](std::uint32_t member) {
      taken = taken || platform::equalIgnoringAsciiCase(extensionView(names[member]), extension);
    });
    if (taken) {
      startGroup();
    } else {
      groups.next[last[group]] = i;
      last[group] = i;
    }
  }
  return groups;
}

// Group g's entry, or nothing when the list shows none of its members.
std::optional<ListEntry> entryOf(const std::vector<std::string>& names, const Groups& groups, std::size_t g) {
  // The JPEG stands for the group, else its first member the list shows.
  std::uint32_t lead = kNone;
  bool jpegLeads = false;
  groups.forEachMember(g, [&](std::uint32_t member) {
    if (jpegLeads || !groups.shown[member]) return;
    if (lead == kNone) lead = member;
    if (isJpeg(names[member])) {
      lead = member;
      jpegLeads = true;
    }
  });
  if (lead == kNone) return std::nullopt;
  ListEntry entry{names[lead], {}, {}};
  groups.forEachMember(g, [&](std::uint32_t member) {
    if (member != lead) entry.companions.push_back(names[member]);
  });
  entry.label = entryLabel(entry.name, entry.companions);
  return entry;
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
  const Groups groups = collect(names, picture, shown);
  entries.reserve(groups.count());
  for (std::size_t g = 0; g < groups.count(); ++g) {
    if (std::optional<ListEntry> entry = entryOf(names, groups, g)) entries.push_back(std::move(*entry));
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
  const Groups groups = collect(namesOfBase, picture, picture);
  for (std::size_t g = 0; g < groups.count(); ++g) {
    bool holdsPicture = false;
    groups.forEachMember(g, [&](std::uint32_t member) { holdsPicture = holdsPicture || namesOfBase[member] == name; });
    if (!holdsPicture) continue;
    groups.forEachMember(g, [&](std::uint32_t member) {
      if (namesOfBase[member] != name) paths.push_back(listing::joinPath(folder, namesOfBase[member]));
    });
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
