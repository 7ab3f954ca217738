#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace picsort::platform {

namespace {

// One iconv conversion descriptor, closed with its owner.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` from the initial shift state; stops at the first byte iconv
  // refuses and returns how many input bytes were consumed (all of them on success).
  std::size_t convert(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[1024];
    for (;;) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1)) {
        if (srcLeft == 0) break;
        continue;
      }
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: an invalid or truncated sequence at `src`.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      break;
    }
    return in.size() - srcLeft;
  }

 private:
  iconv_t cd_;
};

// Each thread's descriptors, opened once: opening one loads iconv's tables,
// which costs more than converting a settings line.
Converter& fromCp932() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& toCp932() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

// Text of bytes below 0x80 only, the same in CP932 and in UTF-8.
bool ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  if (ascii(cp932)) return std::string(cp932);
  Converter& converter = fromCp932();
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  while (!cp932.empty()) {
    const std::size_t used = converter.convert(cp932, out);
    cp932.remove_prefix(used);
    if (!cp932.empty()) {
      out += "\xEF\xBF\xBD";
      cp932.remove_prefix(1);
    }
  }
  return out;
}

std::optional<std::string> cp932ToUtf8Exact(std::string_view cp932) {
  if (ascii(cp932)) return std::string(cp932);
  Converter& converter = fromCp932();
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  if (converter.convert(cp932, out) != cp932.size()) return std::nullopt;
  return out;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
  if (ascii(utf8)) return std::string(utf8);
  Converter& converter = toCp932();
  std::string out;
  out.reserve(utf8.size());
  if (converter.convert(utf8, out) != utf8.size()) return std::nullopt;
  return out;
}

}  // namespace picsort::platform
