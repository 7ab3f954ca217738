#include "sorting/companions.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "sorting/name_rules.h"
#include "view/folder_listing.h"

namespace picsort::sorting {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string folded(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
  return text;
}

bool isJpeg(const std::string& name) {
  const std::string extension = extensionOf(name);
  return sameExtension(extension, ".jpg") || sameExtension(extension, ".jpeg");
}

// One group while it is collected: its members in list order, pictures first marked.
struct Collected {
  std::vector<std::string> members;
  std::vector<bool> picture;
};

// "IMG_0035.JPG (+DNG,XMP)": the companions' extensions in capitals, without the dot.
std::string labelOf(const std::string& name, const std::vector<std::string>& companions) {
  if (companions.empty()) return name;
  std::string label = name + " (+";
  for (std::size_t i = 0; i < companions.size(); ++i) {
    if (i > 0) label += ',';
    const std::string extension = extensionOf(companions[i]);
    if (!extension.empty())
      std::transform(extension.begin() + 1, extension.end(), std::back_inserter(label), upperAscii);
  }
  return label + ")";
}

ListEntry entryOf(const Collected& group) {
  // The JPEG stands for the group, else its first picture.
  std::size_t lead = group.members.size();
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    if (!group.picture[i]) continue;
    if (lead == group.members.size()) lead = i;
    if (isJpeg(group.members[i])) {
      lead = i;
      break;
    }
  }
  ListEntry entry{group.members[lead], {}, {}};
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    if (i != lead) entry.companions.push_back(group.members[i]);
  }
  entry.label = labelOf(entry.name, entry.companions);
  return entry;
}

}  // namespace

std::string baseName(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<ListEntry> groupEntries(const std::vector<std::string>& names, const std::string& mask, bool grouping) {
  // Each entry is either a group (by folded base name) or a picture standing alone, in list order of its first member.
  std::vector<Collected> order;
  std::map<std::string, std::size_t> groupOfBase;
  for (const std::string& name : names) {
    const bool picture = view::matchesMask(name, mask);
    const bool sidecar = sameExtension(extensionOf(name), kSidecarExtension);
    if (!grouping) {
      if (picture) order.push_back({{name}, {true}});
      continue;
    }
    if (!picture && !sidecar) continue;
    const std::string base = folded(baseName(name));
    const auto [found, added] = groupOfBase.try_emplace(base, order.size());
    if (added) order.push_back({});
    Collected& group = order[found->second];
    const std::string extension = folded(extensionOf(name));
    const bool taken = std::any_of(group.members.begin(), group.members.end(),
                                   [&](const std::string& member) { return folded(extensionOf(member)) == extension; });
    if (taken) {
      if (picture) order.push_back({{name}, {true}});  // a second picture of that extension stands alone
      continue;
    }
    group.members.push_back(name);
    group.picture.push_back(picture);
  }
  std::vector<ListEntry> entries;
  for (const Collected& group : order) {
    if (std::find(group.picture.begin(), group.picture.end(), true) != group.picture.end()) {
      entries.push_back(entryOf(group));
    }
  }
  return entries;
}

std::vector<ListEntry> listGroupedFiles(const std::string& folder, const std::string& mask, bool grouping) {
  const std::string shown = grouping ? mask + ";*" + kSidecarExtension : mask;
  return groupEntries(view::listFiles(folder, shown), mask, grouping);
}

std::vector<std::string> companionPaths(const std::string& path, const std::string& mask, bool grouping) {
  std::vector<std::string> paths;
  if (!grouping) return paths;
  const std::string folder = folderPart(path);
  const std::string name = fileNamePart(path);
  // Only the names of the picture's base are looked at, so a big folder costs one read of its names.
  const std::string base = folded(baseName(name));
  const std::vector<std::string> namesOfBase =
      view::listFilesWhere(folder, [&base](const std::string& other) { return folded(baseName(other)) == base; });
  for (const ListEntry& entry : groupEntries(namesOfBase, mask, true)) {
    const bool member = entry.name == name ||
                        std::find(entry.companions.begin(), entry.companions.end(), name) != entry.companions.end();
    if (!member) continue;
    if (entry.name != name) paths.push_back(view::joinPath(folder, entry.name));
    for (const std::string& companion : entry.companions) {
      if (companion != name) paths.push_back(view::joinPath(folder, companion));
    }
    break;
  }
  return paths;
}

std::vector<platform::PathPair> groupMembers(const std::string& source, const std::string& target,
                                             const std::vector<std::string>& companions) {
  std::vector<platform::PathPair> members{{source, target}};
  const std::string folder = folderPart(target);
  const std::string base = baseName(fileNamePart(target));
  for (const std::string& companion : companions) {
    members.push_back({companion, view::joinPath(folder, base + extensionOf(companion))});
  }
  return members;
}

}  // namespace picsort::sorting
