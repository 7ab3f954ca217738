// The edit of xmp:Rating and xmp:Label in a packet's text: the property's own
// bytes change, nothing else does, and layouts it does not follow are declined.
#include "ratings/xmp_packet_edit.h"

#include <gtest/gtest.h>

namespace picsort::ratings {
namespace {

const std::string kHead =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
const std::string kTail = " </rdf:RDF>\n</x:xmpmeta>\n";
const std::string kXmpNs = "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"";
const std::string kDcNs = "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// A packet whose rdf:RDF holds `body`.
std::string packet(const std::string& body) { return kHead + body + kTail; }

TEST(SetBasicProperty, EditsOnlyThePropertysText) {
  const struct {
    const char* what;
    std::string before;
    const char* name;
    const char* value;
    std::string after;
  } cases[] = {
      {"attribute replaced",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kXmpNs + "\n   xmp:Rating=\"2\"\n   xmp:Nickname=\"a\"/>\n"),
       "Rating", "5",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kXmpNs + "\n   xmp:Rating=\"5\"\n   xmp:Nickname=\"a\"/>\n")},
      {"attribute removed with the space before it",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kXmpNs +
              "\n   xmp:Rating=\"2\"\n   xmp:Nickname=\"a\">\n"
              "  </rdf:Description>\n"),
       "Rating", "",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kXmpNs + "\n   xmp:Nickname=\"a\">\n  </rdf:Description>\n")},
      {"another prefix, single quotes",
       packet("  <rdf:Description rdf:about='' xmlns:xap='http://ns.adobe.com/xap/1.0/' xap:Label='Red'/>\n"), "Label",
       "Blue", packet("  <rdf:Description rdf:about='' xmlns:xap='http://ns.adobe.com/xap/1.0/' xap:Label='Blue'/>\n")},
      {"element replaced",
       packet("  <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">\n"
              "   <xap:Rating>4</xap:Rating>\n  </rdf:Description>\n"),
       "Rating", "-1",
       packet("  <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">\n"
              "   <xap:Rating>-1</xap:Rating>\n  </rdf:Description>\n")},
      {"element removed with its line, CRLF kept",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n<rdf:RDF "
       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
       "<rdf:Description rdf:about=\"\" " +
           kXmpNs +
           ">\r\n <xmp:Label>Green</xmp:Label> \r\n <xmp:Rating>1</xmp:Rating>\r\n</rdf:Description>\r\n"
           "</rdf:RDF>\r\n</x:xmpmeta>\r\n",
       "Label", "",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n<rdf:RDF "
       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
       "<rdf:Description rdf:about=\"\" " +
           kXmpNs + ">\r\n <xmp:Rating>1</xmp:Rating>\r\n</rdf:Description>\r\n</rdf:RDF>\r\n</x:xmpmeta>\r\n"},
      {"element sharing its line removed alone",
       packet("  <rdf:Description " + kXmpNs +
              "><xmp:Rating>3</xmp:Rating> <xmp:Label>Red</xmp:Label></rdf:Description>\n"),
       "Label", "", packet("  <rdf:Description " + kXmpNs + "><xmp:Rating>3</xmp:Rating></rdf:Description>\n")},
      {"empty element given a value", packet("  <rdf:Description " + kXmpNs + "><xmp:Label/></rdf:Description>\n"),
       "Label", "Yellow",
       packet("  <rdf:Description " + kXmpNs + "><xmp:Label>Yellow</xmp:Label></rdf:Description>\n")},
      {"absent, added to the description that declares the namespace, laid out as its attributes",
       packet("  <rdf:Description rdf:about=\"\" " + kDcNs +
              " dc:format=\"image/jpeg\"/>\n"
              "  <rdf:Description rdf:about=\"\"\n    " +
              kXmpNs + "\n    xmp:CreatorTool=\"x\"/>\n"),
       "Rating", "3",
       packet("  <rdf:Description rdf:about=\"\" " + kDcNs +
              " dc:format=\"image/jpeg\"/>\n"
              "  <rdf:Description rdf:about=\"\"\n    " +
              kXmpNs + "\n    xmp:CreatorTool=\"x\"\n    xmp:Rating=\"3\"/>\n")},
      {"absent with no description declaring it: the first one declares it after its other declarations",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kDcNs +
              "\n   dc:format=\"image/jpeg\">\n"
              "  </rdf:Description>\n  <rdf:Description rdf:about=\"\"/>\n"),
       "Label", "Purple",
       packet("  <rdf:Description rdf:about=\"\"\n    " + kDcNs + "\n    " + kXmpNs +
              "\n   dc:format=\"image/jpeg\"\n   xmp:Label=\"Purple\">\n  </rdf:Description>\n"
              "  <rdf:Description rdf:about=\"\"/>\n")},
      {"absent from an empty description", packet("  <rdf:Description/>\n"), "Rating", "1",
       packet("  <rdf:Description " + kXmpNs + " xmp:Rating=\"1\"/>\n")},
      {"absent, the namespace bound further out",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">"
       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\"/>"
       "</rdf:RDF></x:xmpmeta>",
       "Rating", "2",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">"
       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
       "xap:Rating=\"2\"/></rdf:RDF></x:xmpmeta>"},
      {"absent, the prefix xmp taken by another namespace",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:xmp=\"urn:other\"><rdf:RDF "
       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description xmp:Rating=\"9\"/>"
       "</rdf:RDF></x:xmpmeta>",
       "Rating", "4",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:xmp=\"urn:other\"><rdf:RDF "
       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description xmp:Rating=\"9\" "
       "xmlns:xmp1=\"http://ns.adobe.com/xap/1.0/\" xmp1:Rating=\"4\"/></rdf:RDF></x:xmpmeta>"},
      {"the prefix bound only in a nested element, whose rating is another property",
       packet("  <rdf:Description " + kDcNs + ">\n   <dc:source><rdf:Description " + kXmpNs +
              " xmp:Rating=\"5\"/></dc:source>\n  </rdf:Description>\n"),
       "Rating", "2",
       packet("  <rdf:Description " + kDcNs + " " + kXmpNs + " xmp:Rating=\"2\">\n   <dc:source><rdf:Description " +
              kXmpNs + " xmp:Rating=\"5\"/></dc:source>\n  </rdf:Description>\n")},
      {"comments and CDATA that look like the property stay",
       packet("  <!-- <rdf:Description xmp:Rating=\"1\"/> -->\n  <rdf:Description " + kXmpNs + " " + kDcNs +
              " xmp:Rating=\"2\">\n   <dc:description><![CDATA[<xmp:Rating>3</xmp:Rating> a > b]]></dc:description>\n"
              "   <!-- xmp:Rating=\"4\" -->\n  </rdf:Description>\n"),
       "Rating", "5",
       packet("  <!-- <rdf:Description xmp:Rating=\"1\"/> -->\n  <rdf:Description " + kXmpNs + " " + kDcNs +
              " xmp:Rating=\"5\">\n   <dc:description><![CDATA[<xmp:Rating>3</xmp:Rating> a > b]]></dc:description>\n"
              "   <!-- xmp:Rating=\"4\" -->\n  </rdf:Description>\n")},
      {"a '>' inside another attribute's value", packet("  <rdf:Description " + kDcNs + " dc:format=\"a>b\"/>\n"),
       "Rating", "1", packet("  <rdf:Description " + kDcNs + " " + kXmpNs + " dc:format=\"a>b\" xmp:Rating=\"1\"/>\n")},
      {"byte order mark, packet wrapper and padding stay",
       "\xEF\xBB\xBF<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" +
           packet("  <rdf:Description " + kXmpNs + " xmp:Rating=\"1\"/>\n") + std::string(200, ' ') +
           "\n<?xpacket end=\"w\"?>",
       "Rating", "4",
       "\xEF\xBB\xBF<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" +
           packet("  <rdf:Description " + kXmpNs + " xmp:Rating=\"4\"/>\n") + std::string(200, ' ') +
           "\n<?xpacket end=\"w\"?>"},
      {"a default namespace declared beside it", packet("  <rdf:Description xmlns=\"urn:x\" " + kXmpNs + "/>\n"),
       "Rating", "2", packet("  <rdf:Description xmlns=\"urn:x\" " + kXmpNs + " xmp:Rating=\"2\"/>\n")},
      {"absent and removed: nothing changes", packet("  <rdf:Description " + kDcNs + "/>\n"), "Label", "",
       packet("  <rdf:Description " + kDcNs + "/>\n")},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> after = setBasicProperty(c.before, c.name, c.value);
    ASSERT_TRUE(after.has_value()) << c.what;
    EXPECT_EQ(*after, c.after) << c.what;
  }
}

TEST(SetBasicProperty, DeclinesLayoutsItDoesNotFollow) {
  const struct {
    const char* what;
    std::string packet;
  } cases[] = {
      {"a document type", "<!DOCTYPE x [<!ENTITY r \"3\">]>" + packet("  <rdf:Description " + kXmpNs + "/>\n")},
      {"a qualifier on the property",
       packet("  <rdf:Description " + kXmpNs + "><xmp:Rating xml:lang=\"en\">3</xmp:Rating></rdf:Description>\n")},
      {"a structure in the property",
       packet("  <rdf:Description " + kXmpNs + "><xmp:Rating><rdf:Description/></xmp:Rating></rdf:Description>\n")},
      {"the property twice", packet("  <rdf:Description " + kXmpNs + " xmp:Rating=\"1\"/>\n  <rdf:Description " +
                                    kXmpNs + "><xmp:Rating>2</xmp:Rating></rdf:Description>\n")},
      {"a typed node instead of rdf:Description", packet("  <dc:Thing " + kDcNs + "/>\n")},
      {"no description", packet("")},
      {"UTF-16", std::string("<\0x\0/\0>\0", 8)},
      {"cut short", packet("  <rdf:Description " + kXmpNs + " xmp:Rating=\"1\"/>\n").substr(0, 150)},
      {"an unbound prefix", packet("  <rdf:Description xap:Rating=\"1\"/>\n")},
      {"the reserved prefix xml bound", packet("  <rdf:Description xmlns:xml=\"http://ns.adobe.com/xap/1.0/\"/>\n")},
      {"a prefix with a colon", packet("  <rdf:Description xmlns:a:b=\"http://ns.adobe.com/xap/1.0/\"/>\n")},
  };
  for (const auto& c : cases) EXPECT_FALSE(setBasicProperty(c.packet, "Rating", "4").has_value()) << c.what;
}

}  // namespace
}  // namespace picsort::ratings
