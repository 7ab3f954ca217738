// The XMP thumbnail read from a packet's text: every length of the last
// base64 group, line breaks in Adobe's forms, and the texts it must refuse
// (so that Exiv2 reads them instead) without reading past the packet.
#include "spi/xmp_thumbnail.h"

#include <gtest/gtest.h>

#include <string>

namespace picsort::testing {
namespace {

using spi::xmpThumbnailBytes;

// A packet whose `list` element holds the `element` with the text `image`;
// `attributes` (with the space before them) in both opening tags.
std::string packet(const std::string& image, const std::string& list = "xmp:Thumbnails",
                   const std::string& element = "xmpGImg:image", const std::string& attributes = "") {
  return "<x:xmpmeta><rdf:RDF><rdf:Description><" + list + attributes +
         "><rdf:Alt><rdf:li rdf:parseType=\"Resource\"><xmpGImg:format>JPEG</xmpGImg:format><" + element + attributes +
         ">" + image + "</" + element + "></rdf:li></rdf:Alt></" + list + "></rdf:Description></rdf:RDF></x:xmpmeta>";
}

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(XmpThumbnail, DecodesTheImageText) {
  const struct {
    const char* name;
    std::string packet;
    std::string want;
  } cases[] = {
      {"no padding", packet("TWFu"), "Man"},
      {"one '='", packet("TWE="), "Ma"},
      {"two '='", packet("TQ=="), "M"},
      {"unpadded last group of three", packet("TWFuTWE"), "ManMa"},
      {"unpadded last group of two", packet("TWFuTQ"), "ManM"},
      {"the digits + and /", packet("+/+/"), "\xFB\xFF\xBF"},
      {"line breaks of every kind", packet("\n TW&#xA;Fu&#xa;TW&#10;Fu&#xD;&#xd;&#13;\r\tTQ==&#xA;\n"), "ManManM"},
      {"the older prefixes", packet("TWFu", "xap:Thumbnails", "xapGImg:image"), "Man"},
      {"attributes in the tags", packet("TWFu", "xmp:Thumbnails", "xmpGImg:image", "\n a=\"1\""), "Man"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xmpThumbnailBytes(c.packet), bytes(c.want));
  }
}

TEST(XmpThumbnail, RefusesWhatIsNotAThumbnailInBase64) {
  const std::string good = packet("TWFu");
  const struct {
    const char* name;
    std::string packet;
  } cases[] = {
      {"no packet", ""},
      {"a character base64 does not use", packet("TW*Fu")},
      {"a reference that is no line break", packet("TW&#x41;Fu")},
      {"a reference cut at the end", packet("TWFu&#xA")},
      {"a single digit left over", packet("TWFuT")},
      {"three '='", packet("T===")},
      {"a digit after the padding", packet("TQ==TWFu")},
      {"padding that does not fill the group", packet("TWFuTQ=")},
      {"an element inside the image", packet("TW<b/>Fu")},
      {"the image not closed", good.substr(0, good.find("</xmpGImg:image>"))},
      {"the list not closed", good.substr(0, good.find("</xmp:Thumbnails>"))},
      {"the image outside the list", "<xmp:Thumbnails></xmp:Thumbnails><xmpGImg:image>TWFu</xmpGImg:image>"},
      {"an empty list element", "<xmp:Thumbnails/><xmpGImg:image>TWFu</xmpGImg:image></xmp:Thumbnails>"},
      {"a longer element name", packet("TWFu", "xmp:ThumbnailsX", "xmpGImg:imageX")},
      {"the packet cut in the list's tag", good.substr(0, good.find("xmp:Thumbnails") + 14)},
      {"the packet cut in the image's tag", good.substr(0, good.find("<xmpGImg:image") + 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(xmpThumbnailBytes(c.packet).empty());
  }
}

}  // namespace
}  // namespace picsort::testing
