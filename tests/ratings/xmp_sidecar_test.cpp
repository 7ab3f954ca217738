// Ratings and labels in XMP sidecars, read back with exiftool: what other
// tools wrote is read, what PICSORT writes they read, and nothing else in a
// sidecar changes.
#include "ratings/xmp_sidecar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <sstream>

#include "tests/ratings/sidecar_fixtures.h"
#include "tests/support/temp_dir.h"

namespace picsort::ratings {
namespace {

using testing::exiftoolOtherXmp;
using testing::exiftoolRating;
using testing::kDarktableEditedSidecar;
using testing::kDarktableSidecar;
using testing::TempDir;

// The lines of a sidecar without those of the rating and the label, each
// without a closing ">" (the tag's end moves to whichever attribute is last), sorted.
std::multiset<std::string> otherLines(const std::string& bytes) {
  std::multiset<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (line.find("xmp:Rating") != std::string::npos || line.find("xmp:Label") != std::string::npos) continue;
    if (!line.empty() && line.back() == '>' && line.find('<') == std::string::npos) line.pop_back();
    lines.insert(line);
  }
  return lines;
}

// `text` with its first `from` made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "not found: " + from;
  return text.replace(at, from.size(), to);
}

TEST(ReadSidecar, ReadsWhatOtherToolsWrote) {
  const TempDir dir;
  const struct {
    const char* name;
    std::vector<std::string> exiftoolTags;  // written by exiftool into a new sidecar
    std::string contents;                   // else these bytes
    Rating rating;
  } cases[] = {
      {"a.xmp", {"-XMP-xmp:Rating=3", "-XMP-xmp:Label=Blue"}, "", {3, ColourLabel::Blue}},
      {"b.xmp", {"-XMP-xmp:Rating=-1"}, "", {kRejected, ColourLabel::None}},
      {"c.xmp", {"-XMP-xmp:Label=Purple", "-XMP-dc:Subject=x"}, "", {0, ColourLabel::Purple}},
      {"d.xmp", {"-XMP-xmp:Rating=5", "-XMP-xmp:Label=Second"}, "", {5, ColourLabel::None}},
      {"dt.xmp", {}, kDarktableSidecar, {2, ColourLabel::None}},
      // Older Lightroom: the "xap" prefix, properties as elements.
      {"lr.xmp",
       {},
       R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:xap="http://ns.adobe.com/xap/1.0/"><xap:Rating>4</xap:Rating>
<xap:Label>Green</xap:Label></rdf:Description></rdf:RDF></x:xmpmeta>)",
       {4, ColourLabel::Green}},
      {"nothing.xmp", {"-XMP-dc:Subject=holiday"}, "", {}},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file(c.name);
    if (c.exiftoolTags.empty()) {
      dir.write(c.name, c.contents);
    } else {
      std::vector<std::string> argv{"exiftool", "-q", "-o", path};
      argv.insert(argv.end(), c.exiftoolTags.begin(), c.exiftoolTags.end());
      ASSERT_EQ(testing::runCommand(argv).exitCode, 0) << c.name;
    }
    const SidecarRead read = readSidecar(path);
    EXPECT_EQ(read.failure, SidecarFailure::None) << c.name << ": " << read.reason;
    EXPECT_TRUE(read.exists) << c.name;
    EXPECT_EQ(read.rating, c.rating) << c.name;
  }
  const SidecarRead absent = readSidecar(dir.file("none.xmp"));
  EXPECT_FALSE(absent.exists);
  EXPECT_EQ(absent.failure, SidecarFailure::None);
}

TEST(WriteSidecar, ChangesExiftoolReadsBack) {
  const TempDir dir;
  const std::string path = dir.file("IMG_0035.xmp");
  const struct {
    RatingChange change;
    std::string exiftool;  // "Rating|Label" after the change
    Rating before;
  } steps[] = {
      {{3, std::nullopt}, "3|", {}},
      {{std::nullopt, ColourLabel::Red}, "3|Red", {3, ColourLabel::None}},
      {{kRejected, std::nullopt}, "-1|Red", {3, ColourLabel::Red}},
      {{std::nullopt, ColourLabel::Purple}, "-1|Purple", {kRejected, ColourLabel::Red}},
      {{0, ColourLabel::None}, "|", {kRejected, ColourLabel::Purple}},
      {{5, ColourLabel::Yellow}, "5|Yellow", {}},
  };
  for (const auto& step : steps) {
    const SidecarWrite written = writeSidecar(path, step.change);
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(written.before, step.before) << step.exiftool;
    EXPECT_EQ(written.after, step.change.appliedTo(step.before));
    EXPECT_EQ(exiftoolRating(path), step.exiftool);
    EXPECT_EQ(readSidecar(path).rating, written.after);
  }
  EXPECT_EQ(testing::listFolder(dir.path()), std::vector<std::string>{"IMG_0035.xmp"}) << "no temporary file left";
}

TEST(WriteSidecar, CreatesAnAbsentSidecarAndItsUndoRemovesItAgain) {
  const TempDir dir;
  const std::string path = dir.file("IMG_0001.xmp");
  const SidecarWrite made = writeSidecar(path, {4, std::nullopt});
  ASSERT_TRUE(made.ok()) << made.reason;
  EXPECT_TRUE(made.created);
  EXPECT_EQ(exiftoolRating(path), "4|");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(
      st.st_mode & 0777, 0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
      }());

  const SidecarWrite undone = writeSidecar(path, {0, std::nullopt}, true);
  ASSERT_TRUE(undone.ok()) << undone.reason;
  EXPECT_TRUE(undone.removed);
  EXPECT_TRUE(testing::listFolder(dir.path()).empty());
  // Taken back again, it stays absent.
  const SidecarWrite again = writeSidecar(path, {0, std::nullopt}, true);
  ASSERT_TRUE(again.ok()) << again.reason;
  EXPECT_FALSE(again.removed);
  EXPECT_TRUE(testing::listFolder(dir.path()).empty());

  // A sidecar that holds more than the rating stays.
  dir.write("IMG_0002.xmp", kDarktableSidecar);
  const SidecarWrite kept = writeSidecar(dir.file("IMG_0002.xmp"), {0, std::nullopt}, true);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  EXPECT_FALSE(kept.removed);
  EXPECT_EQ(exiftoolRating(dir.file("IMG_0002.xmp")), "|");
}

TEST(WriteSidecar, KeepsEverythingElseOfADarktableSidecar) {
  const TempDir dir;
  const std::string path = dir.write("IMG_0035.xmp", kDarktableSidecar);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string others = exiftoolOtherXmp(path);
  ASSERT_NE(others.find("colorin"), std::string::npos) << others;
  ASSERT_NE(others.find("places|harbour"), std::string::npos) << others;

  // Every other line comes back byte for byte, over several changes in a row.
  const std::multiset<std::string> lines = otherLines(kDarktableSidecar);
  const RatingChange changes[] = {{4, ColourLabel::Red}, {std::nullopt, ColourLabel::None}, {kRejected, std::nullopt}};
  for (const RatingChange& change : changes) {
    const SidecarWrite written = writeSidecar(path, change);
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(exiftoolOtherXmp(path), others);
    EXPECT_EQ(otherLines(TempDir::read(path)), lines) << TempDir::read(path);
  }
  EXPECT_EQ(exiftoolRating(path), "-1|");
  const std::string bytes = TempDir::read(path);
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << bytes;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(WriteSidecar, EditsAnExistingSidecarOnlyWhereTheTwoPropertiesStand) {
  const std::string darktable = kDarktableEditedSidecar;
  const std::string descriptionEnd = "darktable:iop_order_version=\"4\"";
  // Older Lightroom: a byte order mark, CRLF, the "xap" prefix, elements, a packet wrapper with padding.
  const std::string lightroom =
      "\xEF\xBB\xBF<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\r\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n"
      " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
      "  <rdf:Description rdf:about=\"\" xmlns:crs=\"http://ns.adobe.com/camera-raw-settings/1.0/\">\r\n"
      "   <crs:Exposure>+0.50</crs:Exposure>\r\n"
      "  </rdf:Description>\r\n"
      "  <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">\r\n"
      "   <xap:Rating>3</xap:Rating>\r\n"
      "   <xap:Label>Blue</xap:Label>\r\n"
      "  </rdf:Description>\r\n"
      " </rdf:RDF>\r\n"
      "</x:xmpmeta>\r\n" +
      std::string(100, ' ') + "\r\n<?xpacket end=\"w\"?>";
  const struct {
    const char* what;
    std::string before;
    RatingChange change;
    std::string exiftool;
    std::string after;
  } cases[] = {
      {"darktable: the stars replaced, a label added",
       darktable,
       {4, ColourLabel::Red},
       "4|Red",
       replaced(replaced(darktable, "xmp:Rating=\"1\"", "xmp:Rating=\"4\""), descriptionEnd,
                descriptionEnd + "\n   xmp:Label=\"Red\"")},
      {"darktable: the stars taken away",
       darktable,
       {0, std::nullopt},
       "|",
       replaced(darktable, "\n   xmp:Rating=\"1\"", "")},
      {"darktable: only the label",
       darktable,
       {std::nullopt, ColourLabel::Purple},
       "1|Purple",
       replaced(darktable, descriptionEnd, descriptionEnd + "\n   xmp:Label=\"Purple\"")},
      {"Lightroom: a reject, the label taken away",
       lightroom,
       {kRejected, ColourLabel::None},
       "-1|",
       replaced(replaced(lightroom, "<xap:Rating>3<", "<xap:Rating>-1<"), "   <xap:Label>Blue</xap:Label>\r\n", "")},
  };
  const TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.write("IMG_0035.xmp", c.before);
    const SidecarWrite written = writeSidecar(path, c.change);
    ASSERT_TRUE(written.ok()) << c.what << ": " << written.reason;
    EXPECT_EQ(TempDir::read(path), c.after) << c.what;
    EXPECT_EQ(exiftoolRating(path), c.exiftool) << c.what;
  }
}

TEST(WriteSidecar, WritesALayoutTheEditDoesNotFollowAnew) {
  // A rating as a qualified value (rdf:value), which Exiv2 reads as a plain rating.
  const std::string qualified = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/">
   <xmp:Rating rdf:parseType="Resource"><rdf:value>2</rdf:value></xmp:Rating>
   <dc:format>image/jpeg</dc:format>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
)";
  const TempDir dir;
  const std::string path = dir.write("IMG_0035.xmp", qualified);
  const std::string others = exiftoolOtherXmp(path);
  ASSERT_EQ(readSidecar(path).rating, (Rating{2, ColourLabel::None}));
  const SidecarWrite written = writeSidecar(path, {5, ColourLabel::Green});
  ASSERT_TRUE(written.ok()) << written.reason;
  EXPECT_EQ(exiftoolRating(path), "5|Green");
  EXPECT_EQ(exiftoolOtherXmp(path), others);
}

TEST(WriteSidecar, RefusesADamagedSidecarAndLeavesItAsItWas) {
  const TempDir dir;
  const std::string darktable = kDarktableSidecar;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut.xmp", darktable.substr(0, darktable.size() / 2)},
      {"garbage.xmp", "Rating <<< not xml"},
      {"other.xml", "<settings><Rating>3</Rating></settings>"},
      {"binary.xmp", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0Rating", 17)},
  };
  for (const auto& c : cases) {
    const std::string path = dir.write(c.name, c.bytes);
    const SidecarWrite written = writeSidecar(path, {3, ColourLabel::Green});
    EXPECT_EQ(written.failure, SidecarFailure::Damaged) << c.name;
    EXPECT_FALSE(written.reason.empty()) << c.name;
    EXPECT_EQ(TempDir::read(path), c.bytes) << c.name;
    EXPECT_EQ(readSidecar(path).failure, SidecarFailure::Damaged) << c.name;
  }
  ::mkdir(dir.file("folder.xmp").c_str(), 0755);
  const SidecarWrite folder = writeSidecar(dir.file("folder.xmp"), {3, std::nullopt});
  EXPECT_EQ(folder.failure, SidecarFailure::Unreadable);
  EXPECT_EQ(folder.errorNumber, EISDIR);
}

}  // namespace
}  // namespace picsort::ratings
