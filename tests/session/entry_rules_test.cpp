// The entry list's rules: stepping to a neighbour, wrapping, and the entries a filter shows.
#include "session/entry_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace picsort::session {
namespace {

TEST(EntryRules, TheNeighbourWrapsAtEitherEnd) {
  // row, count, forward, expected
  const std::vector<std::tuple<int, int, bool, int>> cases = {
      {1, 5, true, 2}, {4, 5, true, 0},  {-1, 5, true, 0},  {0, 5, false, 4},   {3, 5, false, 2}, {-1, 5, false, 4},
      {0, 1, true, 0}, {0, 1, false, 0}, {-1, 0, true, -1}, {-1, 0, false, -1}, {7, 5, true, 0},  {7, 5, false, 4},
  };
  for (const auto& [row, count, forward, expected] : cases) {
    EXPECT_EQ(neighbourRow(row, count, forward), expected)
        << "row " << row << " of " << count << (forward ? " forward" : " back");
  }
}

std::vector<std::string> names(const std::vector<listing::ListEntry>& entries) {
  std::vector<std::string> out;
  for (const listing::ListEntry& entry : entries) out.push_back(entry.name);
  return out;
}

TEST(EntryRules, AFilterShowsTheFlaggedEntriesInOrderAndHidesNoneItDoesNotKnow) {
  std::vector<listing::ListEntry> entries(4);
  const char* const all[] = {"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].name = all[i];
  EXPECT_EQ(names(shownEntries(entries, {true, false, true, false})), (std::vector<std::string>{"a.jpg", "c.jpg"}));
  EXPECT_EQ(names(shownEntries(entries, {false, false})), (std::vector<std::string>{"c.jpg", "d.jpg"}));
  EXPECT_TRUE(shownEntries(entries, {false, false, false, false}).empty());
  EXPECT_TRUE(shownEntries({}, {true}).empty());
}

}  // namespace
}  // namespace picsort::session
