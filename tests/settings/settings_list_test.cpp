// The settings list in memory: line breaks, CP932 text and the value forms.
#include "settings/settings_list.h"

#include <gtest/gtest.h>

#include "settings/settings_table.h"

namespace picsort::settings {
namespace {

struct LineBreakCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaks, SplitAsTheFileIsRead) {
  const SettingsList list = SettingsList::fromFileBytes(GetParam().bytes);
  ASSERT_EQ(list.size(), GetParam().lines.size());
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.raw(i), GetParam().lines[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LineBreakCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      LineBreakCase{"LoneLf", "a\nb\n", {"a", "b"}},
                      LineBreakCase{"Mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
                      LineBreakCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      LineBreakCase{"NoFinalBreak", "a\r\nlast", {"a", "last"}},
                      LineBreakCase{"StopsAtNul", std::string("a\r\nb\0c\r\nd\r\n", 10), {"a", "b"}},
                      LineBreakCase{"Empty", "", {}}, LineBreakCase{"OnlyBreak", "\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsList, WritesEveryLineWithCrLf) {
  const SettingsList list = SettingsList::fromFileBytes("a\nb\rc");
  EXPECT_EQ(list.toFileBytes(), "a\r\nb\r\nc\r\n");
}

TEST(SettingsList, TextConvertsBetweenCp932AndUtf8) {
  // "風景" in CP932 is 95 97 8C 69; 0x5C is a plain backslash in CP932.
  settings::SettingsList list = SettingsList::fromFileBytes("\x95\x97\x8C\x69\r\nC:\\x\r\n");
  EXPECT_EQ(list.text(0), "風景");
  EXPECT_EQ(list.text(1), "C:\\x");
  ASSERT_EQ(list.setText(1, "人物・旅行"), StoreResult::Stored);
  EXPECT_EQ(list.raw(1), "\x90\x6C\x95\xA8\x81\x45\x97\xB7\x8D\x73");
}

TEST(SettingsList, RefusedTextChangesNothing) {
  settings::SettingsList list = SettingsList::fromFileBytes("keep\r\n");
  EXPECT_EQ(list.setText(0, "emoji 😀"), StoreResult::NotCp932);
  EXPECT_EQ(list.setText(0, "한국어"), StoreResult::NotCp932);
  EXPECT_EQ(list.setText(0, "two\nlines"), StoreResult::LineBreak);
  EXPECT_EQ(list.setText(0, std::string("nul\0x", 5)), StoreResult::LineBreak);
  EXPECT_EQ(list.setRaw(0, "a\rb"), StoreResult::LineBreak);
  EXPECT_EQ(list.raw(0), "keep");
}

TEST(SettingsList, BytesThatAreNotCp932ShowAsReplacement) {
  const SettingsList list = SettingsList::fromFileBytes("a\x81");
  EXPECT_EQ(list.text(0), "a\xEF\xBF\xBD");
}

TEST(SettingsList, IndexPastTheEndIsAnError) {
  settings::SettingsList list = SettingsList::fromFileBytes("a");
  EXPECT_THROW(list.raw(1), std::out_of_range);
  EXPECT_THROW(list.setText(1, "x"), std::out_of_range);
}

TEST(SettingsValues, IntegersUseTheirFallback) {
  struct Case {
    const char* text;
    int fallback;
    int expected;
  };
  for (const Case& c :
       {Case{"139", 0, 139}, Case{"-20", 0, -20}, Case{"+7", 0, 7}, Case{"", 723, 723}, Case{"12px", 557, 557},
        Case{" 5", 1, 1}, Case{"+-5", 1, 1}, Case{"-", 1, 1}, Case{"99999999999", 80, 80}, Case{"2.5", 3, 3}}) {
    EXPECT_EQ(settings::parseInteger(c.text, c.fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(SettingsValues, TableFallbacksApplyToIntegerLines) {
  settings::SettingsList list;
  list.padToSettingsCount();
  EXPECT_EQ(list.integer(settings::line::windowWidth), 723);
  EXPECT_EQ(list.integer(settings::line::windowHeight), 557);
  EXPECT_EQ(list.integer(settings::line::folderPanelWidth), 139);
  EXPECT_EQ(list.integer(settings::line::standardZoom), 100);
  EXPECT_EQ(list.integer(settings::line::jpegQuality), 80);
  EXPECT_EQ(list.integer(settings::line::windowTop), 0);
}

TEST(SettingsValues, NumbersAcceptFractionsOnly) {
  EXPECT_EQ(settings::parseNumber("2.5"), 2.5);
  EXPECT_EQ(settings::parseNumber("3"), 3.0);
  EXPECT_EQ(settings::parseNumber("+0.5"), 0.5);
  for (const char* text : {"", "abc", "2,5", "2.5s", "inf", "nan", " 1"})
    EXPECT_FALSE(settings::parseNumber(text).has_value()) << '"' << text << '"';
}

TEST(SettingsValues, OnlyOneIsAFlag) {
  settings::SettingsList list = SettingsList::fromFileBytes("1\r\n0\r\n\r\n01\r\n1 \r\ntrue");
  const bool expected[] = {true, false, false, false, false, false};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.flag(i), expected[i]) << "line " << i;
}

TEST(SettingsTable, DestinationAndProgramTablesPointAtTheirNamedLines) {
  EXPECT_EQ(settings::destinationLines(1).caption, 5);
  EXPECT_EQ(settings::destinationLines(6).path, 16);
  EXPECT_EQ(settings::destinationLines(7).caption, 32);
  EXPECT_EQ(settings::destinationLines(7).path, 33);
  EXPECT_EQ(settings::destinationLines(8).caption, 45);
  EXPECT_EQ(settings::destinationLines(18).path, 66);
  EXPECT_EQ(settings::externalProgramLines(4).caption, 69);
  EXPECT_EQ(settings::externalProgramLines(4).program, 24);
  EXPECT_EQ(settings::externalProgramLines(4).opensFolders, 73);
  for (int n = 1; n <= 18; ++n) {
    EXPECT_EQ(settings::kSettingsTable[settings::destinationLines(n).caption].name, "destCaption" + std::to_string(n));
    EXPECT_EQ(settings::kSettingsTable[settings::destinationLines(n).path].name, "destPath" + std::to_string(n));
  }
}

}  // namespace
}  // namespace picsort::settings
