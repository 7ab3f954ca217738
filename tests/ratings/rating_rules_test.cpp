// The rating rules: what XMP texts mean, the list filter and its stored form,
// and which sidecar a picture's rating lives in.
#include <gtest/gtest.h>

#include <set>

#include "ratings/rating.h"
#include "ratings/sidecar_path.h"

namespace picsort::ratings {
namespace {

TEST(RatingTexts, StarsAndLabelsAsOtherToolsWriteThem) {
  const struct {
    const char* text;
    int stars;
  } stars[] = {{"3", 3}, {" 5 ", 5},        {"-1", kRejected}, {"0", 0},   {"2.6", 3}, {"+4", 4},
               {"7", 5}, {"-3", kRejected}, {"", 0},           {"abc", 0}, {"3x", 0},  {"nan", 0}};
  for (const auto& c : stars) EXPECT_EQ(starsFromText(c.text), c.stars) << '"' << c.text << '"';

  const struct {
    const char* text;
    ColourLabel label;
  } labels[] = {{"Red", ColourLabel::Red},    {"yellow", ColourLabel::Yellow}, {"GREEN", ColourLabel::Green},
                {" Blue", ColourLabel::Blue}, {"Purple", ColourLabel::Purple}, {"Rot", ColourLabel::None},
                {"", ColourLabel::None},      {"Second", ColourLabel::None}};
  for (const auto& c : labels) EXPECT_EQ(labelFromText(c.text), c.label) << '"' << c.text << '"';
}

TEST(RatingFilterRules, WhichRatingsEachFilterShows) {
  using Kind = RatingFilter::Kind;
  const Rating rejected{kRejected, ColourLabel::None};
  const Rating unrated{0, ColourLabel::None};
  const Rating oneRed{1, ColourLabel::Red};
  const Rating threeBlue{3, ColourLabel::Blue};
  const Rating five{5, ColourLabel::None};
  const std::vector<Rating> all{rejected, unrated, oneRed, threeBlue, five};
  const struct {
    RatingFilter filter;
    std::vector<Rating> shown;
  } cases[] = {
      {{Kind::All, 1, ColourLabel::None}, all},
      {{Kind::AtLeast, 1, ColourLabel::None}, {oneRed, threeBlue, five}},
      {{Kind::AtLeast, 3, ColourLabel::None}, {threeBlue, five}},
      {{Kind::AtLeast, 5, ColourLabel::None}, {five}},
      {{Kind::Label, 1, ColourLabel::Red}, {oneRed}},
      {{Kind::Unrated, 1, ColourLabel::None}, {unrated}},
      {{Kind::HideRejects, 1, ColourLabel::None}, {unrated, oneRed, threeBlue, five}},
  };
  for (const auto& c : cases) {
    std::vector<Rating> shown;
    for (const Rating& r : all)
      if (c.filter.accepts(r)) shown.push_back(r);
    EXPECT_EQ(shown, c.shown) << c.filter.toText();
    EXPECT_EQ(RatingFilter::fromText(c.filter.toText()), c.filter) << c.filter.toText();
  }
  for (const char* unknown : {"", "stars>=0", "stars>=6", "stars>=2x", "label:Rot", "label:", "ALL"})
    EXPECT_EQ(RatingFilter::fromText(unknown), RatingFilter()) << unknown;
}

TEST(SidecarPathRule, GroupSidecarThenDarktableNamingThenNewAdobeName) {
  const struct {
    const char* picture;
    std::vector<std::string> companions;
    std::set<std::string> onDisk;
    const char* sidecar;
  } cases[] = {
      // A RAW group carries its sidecar, whatever its letter case.
      {"/p/IMG_0035.JPG", {"/p/IMG_0035.DNG", "/p/img_0035.XMP"}, {}, "/p/img_0035.XMP"},
      // Grouping off: the Adobe-named sidecar beside the picture still counts.
      {"/p/IMG_0035.JPG", {}, {"/p/IMG_0035.XMP"}, "/p/IMG_0035.XMP"},
      // darktable's and digiKam's naming is used when it is the one that exists.
      {"/p/IMG_0035.JPG", {}, {"/p/IMG_0035.JPG.xmp"}, "/p/IMG_0035.JPG.xmp"},
      // Both exist: the group's own one.
      {"/p/IMG_0035.JPG", {}, {"/p/IMG_0035.JPG.xmp", "/p/IMG_0035.xmp"}, "/p/IMG_0035.xmp"},
      // None: a new one that joins the group.
      {"/p/IMG_0035.JPG", {"/p/IMG_0035.DNG"}, {}, "/p/IMG_0035.xmp"},
      {"/p/scan", {}, {}, "/p/scan.xmp"},
      {"/p/a.b.png", {}, {}, "/p/a.b.xmp"},
  };
  for (const auto& c : cases) {
    const auto exists = [&c](const std::string& path) { return c.onDisk.count(path) > 0; };
    EXPECT_EQ(sidecarPath(c.picture, c.companions, exists), c.sidecar) << c.picture;
  }
}

}  // namespace
}  // namespace picsort::ratings
