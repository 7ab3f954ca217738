// Sidecars as other photo tools leave them, and exiftool, the reference a
// photographer trusts, to read back what PICSORT wrote.
#pragma once

#include <string>
#include <vector>

#include "tests/support/fault_support.h"

namespace picsort::testing {

// A sidecar as darktable writes it: two stars, its edit history, keywords,
// a title and a Lightroom hierarchy.
inline const char kDarktableSidecar[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="XMP Core 4.4.0-Exiv2">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:exif="http://ns.adobe.com/exif/1.0/"
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"
    xmlns:dc="http://purl.org/dc/elements/1.1/"
    xmlns:lr="http://ns.adobe.com/lightroom/1.0/"
    xmlns:darktable="http://darktable.sf.net/"
   exif:DateTimeOriginal="2024:05:01 10:11:12"
   xmp:Rating="2"
   xmpMM:DerivedFrom="IMG_0035.DNG"
   darktable:import_timestamp="63851234567000000"
   darktable:xmp_version="5"
   darktable:history_end="2"
   darktable:iop_order_version="4">
   <darktable:history>
    <rdf:Seq>
     <rdf:li
      darktable:num="0"
      darktable:operation="exposure"
      darktable:enabled="1"
      darktable:params="00000000000080b9"
      darktable:multi_name=""/>
     <rdf:li
      darktable:num="1"
      darktable:operation="colorin"
      darktable:enabled="1"
      darktable:params="gz48eJzjZBgFowABWAxQ"
      darktable:multi_name="Ä 1"/>
    </rdf:Seq>
   </darktable:history>
   <dc:subject>
    <rdf:Bag>
     <rdf:li>holiday</rdf:li>
     <rdf:li>港</rdf:li>
    </rdf:Bag>
   </dc:subject>
   <dc:title>
    <rdf:Alt>
     <rdf:li xml:lang="x-default">Harbour</rdf:li>
     <rdf:li xml:lang="ja-JP">港</rdf:li>
    </rdf:Alt>
   </dc:title>
   <lr:hierarchicalSubject>
    <rdf:Bag>
     <rdf:li>places|harbour</rdf:li>
    </rdf:Bag>
   </lr:hierarchicalSubject>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
)";

// What exiftool reads as xmp:Rating and xmp:Label of `path`: "Rating|Label", a part empty when absent.
inline std::string exiftoolRating(const std::string& path) {
  const std::string out =
      runCommand({"exiftool", "-m", "-q", "-s3", "-f", "-XMP-xmp:Rating", "-XMP-xmp:Label", path}).output;
  const auto line = [&out](std::size_t from, std::size_t to) {
    const std::string text = out.substr(from, to == std::string::npos ? std::string::npos : to - from);
    return text == "-" ? std::string() : text;
  };
  const std::size_t first = out.find('\n');
  if (first == std::string::npos) return "no answer: " + out;
  return line(0, first) + "|" + line(first + 1, out.find('\n', first + 1));
}

// Everything exiftool reads from the XMP of `path` besides the rating, the
// label and the toolkit's name, as RDF/XML, so two sidecars compare by contents.
inline std::string exiftoolOtherXmp(const std::string& path) {
  return runCommand({"exiftool", "-m", "-X", "-b", "-struct", "-XMP:all", "--XMP-xmp:Rating", "--XMP-xmp:Label",
                     "--XMP-x:XMPToolkit", path})
      .output;
}

}  // namespace picsort::testing
