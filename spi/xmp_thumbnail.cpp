#include "spi/xmp_thumbnail.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace picsort::spi {

namespace {

// Where `<name ...>` starts and its content begins in `text`, from `from`
// on; none when it is missing or an empty element.
struct OpenTag {
  std::size_t start = 0;
  std::size_t content = 0;
};

std::optional<OpenTag> findOpenTag(std::string_view text, std::string_view name, std::size_t from = 0) {
  std::string open("<");
  open += name;
  for (std::size_t at = text.find(open, from); at != std::string_view::npos; at = text.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    if (after >= text.size()) return std::nullopt;
    const char next = text[after];
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;  // a longer name
    const std::size_t end = text.find('>', after);
    if (end == std::string_view::npos || text[end - 1] == '/') return std::nullopt;
    return OpenTag{at, end + 1};
  }
  return std::nullopt;
}

// True when `</name>` stands at `at` in `text`.
bool closeTagAt(std::string_view text, std::size_t at, std::string_view name) {
  const std::string_view rest = text.substr(std::min(at, text.size()));
  return rest.starts_with("</") && rest.substr(2).starts_with(name) && rest.substr(2 + name.size()).starts_with('>');
}

constexpr std::array<std::int8_t, 256> kBase64Values = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kDigits.size(); ++i) {
    values[static_cast<unsigned char>(kDigits[i])] = static_cast<std::int8_t>(i);
  }
  return values;
}();

int base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

// The length of the line break (a white-space character or its character
// reference) at `at` in `text`, else 0.
std::size_t lineBreakLength(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
  if (c != '&') return 0;
  for (const std::string_view reference : {"&#xA;", "&#xa;", "&#xD;", "&#xd;", "&#10;", "&#13;"}) {
    if (text.substr(at).starts_with(reference)) return reference.size();
  }
  return 0;
}

// Base64 text with line breaks in it; empty when anything else is there or the padding is wrong.
std::vector<std::uint8_t> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t out = 0;
  std::uint32_t group = 0;
  int digits = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Four digits at once where the text has no break.
    if (digits == 0 && at + 4 <= text.size()) {
      const int a = base64Value(text[at]), b = base64Value(text[at + 1]), c = base64Value(text[at + 2]),
                d = base64Value(text[at + 3]);
      if ((a | b | c | d) >= 0) {
        const std::uint32_t four = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | d;
        bytes[out++] = static_cast<std::uint8_t>(four >> 16);
        bytes[out++] = static_cast<std::uint8_t>(four >> 8);
        bytes[out++] = static_cast<std::uint8_t>(four);
        at += 4;
        continue;
      }
    }
    const int value = base64Value(text[at]);
    if (value < 0) {
      if (text[at] == '=') break;
      const std::size_t skip = lineBreakLength(text, at);
      if (skip == 0) return {};
      at += skip;
      continue;
    }
    ++at;
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++digits < 4) continue;
    bytes[out++] = static_cast<std::uint8_t>(group >> 16);
    bytes[out++] = static_cast<std::uint8_t>(group >> 8);
    bytes[out++] = static_cast<std::uint8_t>(group);
    group = 0;
    digits = 0;
  }
  // The last group: two or three digits, padded with '=' to four or not padded.
  int padding = 0;
  while (at < text.size()) {
    if (text[at] == '=' && padding < 2) {
      ++padding;
      ++at;
      continue;
    }
    const std::size_t skip = lineBreakLength(text, at);
    if (skip == 0) return {};
    at += skip;
  }
  if (digits == 1 || (padding > 0 && digits + padding != 4)) return {};
  if (digits >= 2) bytes[out++] = static_cast<std::uint8_t>(group >> (6 * digits - 8));
  if (digits == 3) bytes[out++] = static_cast<std::uint8_t>(group >> 2);
  bytes.resize(out);
  return bytes;
}

// The packet's first `thumbnails` element and the first `image` element inside it, as text.
std::optional<std::string_view> thumbnailText(std::string_view packet, std::string_view thumbnails,
                                              std::string_view image) {
  const auto list = findOpenTag(packet, thumbnails);
  if (!list) return std::nullopt;
  const auto element = findOpenTag(packet, image, list->content);
  if (!element) return std::nullopt;
  // The list may not end before the image: its closing tag is not between them.
  std::string close("</");
  close += thumbnails;
  if (packet.substr(list->content, element->start - list->content).find(close) != std::string_view::npos) {
    return std::nullopt;
  }
  // Base64 holds no '<': the image's text ends at the first one, which must close it.
  const std::size_t end = packet.find('<', element->content);
  if (!closeTagAt(packet, end, image) || packet.find(close, end) == std::string_view::npos) return std::nullopt;
  return packet.substr(element->content, end - element->content);
}

}  // namespace

std::vector<std::uint8_t> xmpThumbnailBytes(std::string_view packet) {
  for (const auto& [thumbnails, image] :
       {std::pair{"xmp:Thumbnails", "xmpGImg:image"}, std::pair{"xap:Thumbnails", "xapGImg:image"}}) {
    if (const auto text = thumbnailText(packet, thumbnails, image)) return decodeBase64(*text);
  }
  return {};
}

}  // namespace picsort::spi
