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

using F = FolderBrowseOption;

TEST(FolderBrowseOptions, HoldsBitNForOrdinalN) {
  EXPECT_EQ((FolderBrowseOptions{F::BrowseForComputer, F::StatusText}).bits(), 0x21);
  EXPECT_EQ(FolderBrowseOptions{F::ReturnOnlyFileSystemFolders}.bits(), 0x10);
  EXPECT_EQ(FolderBrowseOptions::fromBits(0x21), (FolderBrowseOptions{F::BrowseForComputer, F::StatusText}));
  // Bits beyond the six flags are not flags.
  EXPECT_EQ(FolderBrowseOptions::fromBits(0xFF).bits(), 0x3F);

  FolderBrowseOptions set{F::ReturnOnlyFileSystemFolders, F::StatusText};
  set.remove(F::StatusText);
  EXPECT_FALSE(set.contains(F::StatusText));
  EXPECT_TRUE(set.contains(F::ReturnOnlyFileSystemFolders));
}

}  // namespace
}  // namespace picsort::options
