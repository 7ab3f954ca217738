// An edit of one simple property of the XMP basic schema (xmp:Rating,
// xmp:Label) in the text of an XMP packet, leaving every other byte as it was:
// other tools' layout, namespace order, comments, padding, the packet wrapper,
// a byte order mark and the line ends all stay. It only reads the layout; the
// caller confirms the result with a real XMP parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace picsort::ratings {

// The namespace of xmp:Rating and xmp:Label, whatever prefix a file binds to it.
inline constexpr std::string_view kXmpBasicNamespace = "http://ns.adobe.com/xap/1.0/";

// `packet` with the property `name` of the XMP basic schema set to `value`,
// or removed when `value` is empty. An existing property keeps its form (an
// attribute of its rdf:Description or an element of its own) and only its
// value changes; a new one becomes an attribute of the rdf:Description that
// declares the namespace, else of the first one, which then declares it.
// std::nullopt for text this edit does not handle (not UTF-8, a document type
// declaration, a property with qualifiers or given twice, no rdf:Description).
std::optional<std::string> setBasicProperty(std::string_view packet, std::string_view name, std::string_view value);

}  // namespace picsort::ratings
