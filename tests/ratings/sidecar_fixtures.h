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

// A sidecar as darktable 4 leaves it after an edit: one star, no label, its
// masks and their history, the module order, tags and a title, with the
// namespace declarations darktable writes.
inline const char kDarktableEditedSidecar[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="XMP Core 4.4.0-Exiv2">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:exif="http://ns.adobe.com/exif/1.0/"
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"
    xmlns:darktable="http://darktable.sf.net/"
    xmlns:dc="http://purl.org/dc/elements/1.1/"
   exif:DateTimeOriginal="2023:08:14 18:22:05"
   xmp:Rating="1"
   xmpMM:DerivedFrom="DSC_4711.NEF"
   darktable:import_timestamp="63827598125123456"
   darktable:change_timestamp="63827598311654321"
   darktable:export_timestamp="0"
   darktable:print_timestamp="0"
   darktable:xmp_version="5"
   darktable:raw_params="0"
   darktable:auto_presets_applied="1"
   darktable:history_end="3"
   darktable:iop_order_version="4">
   <darktable:masks_history>
    <rdf:Seq>
     <rdf:li
      darktable:mask_num="2"
      darktable:mask_id="1692031512"
      darktable:mask_type="1"
      darktable:mask_name="circle #1"
      darktable:mask_version="6"
      darktable:mask_points="zczMPgAAAD/NzEw+AAAAAA=="
      darktable:mask_nb="1"
      darktable:mask_src="0000000000000000"/>
    </rdf:Seq>
   </darktable:masks_history>
   <darktable:history>
    <rdf:Seq>
     <rdf:li
      darktable:num="0"
      darktable:operation="rawprepare"
      darktable:enabled="1"
      darktable:modversion="2"
      darktable:params="0000000000000000000000007d0000003f3f0000"
      darktable:multi_name=""
      darktable:multi_priority="0"
      darktable:blendop_version="13"
      darktable:blendop_params="gz14eJxjYIAADgYzAgYA"/>
     <rdf:li
      darktable:num="1"
      darktable:operation="exposure"
      darktable:enabled="1"
      darktable:modversion="6"
      darktable:params="00000000000080b93333333f00004842000080c0"
      darktable:multi_name="&lt;scene&gt; &amp; more"
      darktable:multi_priority="0"
      darktable:blendop_version="13"
      darktable:blendop_params="gz14eJxjYIAADgYzAgYA"/>
     <rdf:li
      darktable:num="2"
      darktable:operation="colorbalancergb"
      darktable:enabled="1"
      darktable:modversion="5"
      darktable:params="gz02eJxjYGiwZ2BoSGBocGhg+O/wHwAqkQX9"
      darktable:multi_name="Kräftig"
      darktable:multi_priority="0"
      darktable:blendop_version="13"
      darktable:blendop_params="gz11eJxjYGBgkGAAgRNODGiAEV0AJ2iwh+CRyqcNAADPmATM"/>
    </rdf:Seq>
   </darktable:history>
   <darktable:iop_order_list>rawprepare,0,invert,0,temperature,0,exposure,0,colorbalancergb,0</darktable:iop_order_list>
   <dc:subject>
    <rdf:Bag>
     <rdf:li>darktable|format|nef</rdf:li>
     <rdf:li>夕焼け</rdf:li>
    </rdf:Bag>
   </dc:subject>
   <dc:title>
    <rdf:Alt>
     <rdf:li xml:lang="x-default">Evening at the pier</rdf:li>
    </rdf:Alt>
   </dc:title>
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
