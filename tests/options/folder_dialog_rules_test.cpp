// How the folder-browse dialog stores folder texts and builds its option word.
#include "options/folder_dialog_rules.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace picsort::options {
namespace {

struct TrimCase {
  const char* name;
  std::string folder;  // UTF-8
  std::string stored;
};

class TrimTrailingDelimiter : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingDelimiter, RemovesOneTrailingSlashButKeepsTheRoot) {
  EXPECT_EQ(trimTrailingDelimiter(GetParam().folder), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimTrailingDelimiter,
                         ::testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"Root", "/", "/"},
                                           TrimCase{"DoubledRoot", "//", "/"}, TrimCase{"Folder", "/photo/", "/photo"},
                                           TrimCase{"NoSlash", "/photo", "/photo"},
                                           TrimCase{"ShortFolder", "/a/", "/a"},
                                           TrimCase{"OnlyOneSlash", "/photo//", "/photo/"},
                                           TrimCase{"Japanese", "/写真/", "/写真"},
                                           // A backslash is an ordinary character of a name here.
                                           TrimCase{"Backslash", "/data\\", "/data\\"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Cp932Case {
  const char* name;
  std::string cp932;  // a settings line's bytes
  std::string stored;
};

class TrimCp932Text : public ::testing::TestWithParam<Cp932Case> {};

// A CP932 text reaches the dialog decoded; a double-byte character whose second
// byte is 0x5C stays whole.
TEST_P(TrimCp932Text, KeepsDoubleByteCharactersWhole) {
  EXPECT_EQ(trimTrailingDelimiter(platform::cp932ToUtf8(GetParam().cp932)), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimCp932Text,
                         ::testing::Values(Cp932Case{"EndsIn5C", "/\x8E\xCA\x90\x5E/\x95\x5C", "/写真/表"},
                                           Cp932Case{"Two5CCharacters", "/\x83\x5C\x94\x5C", "/ソ能"},
                                           Cp932Case{"SlashAfter5C", "/\x95\x5C/", "/表"}),
                         [](const auto& info) { return std::string(info.param.name); });

using F = TFolderDialogListedFlag;

struct FlagsCase {
  const char* name;
  ListedFlagSet flags;
  std::uint32_t word;
};

class ListedFlagsToFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(ListedFlagsToFlags, GivesTheBrowseOptionWord) {
  EXPECT_EQ(listedFlagsToFlags(GetParam().flags), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListedFlagsToFlags,
    ::testing::Values(FlagsCase{"None", {}, 0x0000}, FlagsCase{"BrowseForComputer", {F::lfBrowseForComputer}, 0x1000},
                      FlagsCase{"BrowseForPrinter", {F::lfBrowseForPrinter}, 0x2000},
                      FlagsCase{"DontGoBelowDomain", {F::lfDontGoBelowDomain}, 0x0002},
                      FlagsCase{"ReturnFSAncestors", {F::lfReturnFSAncestors}, 0x0008},
                      FlagsCase{"ReturnOnlyFSDirs", {F::lfReturnOnlyFSDirs}, 0x0001},
                      FlagsCase{"StatusText", {F::lfStatusText}, 0x0004},
                      FlagsCase{"DirsWithStatus", {F::lfReturnOnlyFSDirs, F::lfStatusText}, 0x0005},
                      FlagsCase{"All",
                                {F::lfBrowseForComputer, F::lfBrowseForPrinter, F::lfDontGoBelowDomain,
                                 F::lfReturnFSAncestors, F::lfReturnOnlyFSDirs, F::lfStatusText},
                                0x300F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListedFlagSet, HoldsBitNForOrdinalN) {
  EXPECT_EQ((ListedFlagSet{F::lfBrowseForComputer, F::lfStatusText}).bits(), 0x21);
  EXPECT_EQ(ListedFlagSet{F::lfReturnOnlyFSDirs}.bits(), 0x10);
  EXPECT_EQ(ListedFlagSet::fromBits(0x21), (ListedFlagSet{F::lfBrowseForComputer, F::lfStatusText}));
  // Bits beyond the six flags are not flags.
  EXPECT_EQ(ListedFlagSet::fromBits(0xFF).bits(), 0x3F);

  ListedFlagSet set{F::lfReturnOnlyFSDirs, F::lfStatusText};
  set.remove(F::lfStatusText);
  EXPECT_FALSE(set.contains(F::lfStatusText));
  EXPECT_TRUE(set.contains(F::lfReturnOnlyFSDirs));
}

}  // namespace
}  // namespace picsort::options
