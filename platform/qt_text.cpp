#include "platform/qt_text.h"

#include "platform/utf8.h"

namespace picsort::platform {

namespace {

// The lone surrogates that stand for bytes 0x80..0xFF that were not UTF-8.
constexpr char16_t kEscapeBase = 0xDC00;
bool isEscapedByte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

bool hasEscapedBytes(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
    } else if (isEscapedByte(unit)) {
      return true;
    }
  }
  return false;
}

}  // namespace

QString qs(const std::string& text) {
  if (isValidUtf8(text)) return QString::fromStdString(text);
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t length = utf8SequenceLength(rest);
    if (length == 0) {
      out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(rest.front())));
      rest.remove_prefix(1);
    } else {
      out += QString::fromUtf8(rest.data(), static_cast<qsizetype>(length));
      rest.remove_prefix(length);
    }
  }
  return out;
}

std::string bytes(const QString& text) {
  if (!hasEscapedBytes(text)) return text.toStdString();
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  qsizetype start = 0;  // the run of ordinary text not yet converted
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool escaped = i < text.size() && isEscapedByte(text[i].unicode()) &&
                         !(i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()));
    if (!escaped && i < text.size()) continue;
    out += text.mid(start, i - start).toStdString();
    if (escaped) out += static_cast<char>(text[i].unicode() - kEscapeBase);
    start = i + 1;
  }
  return out;
}

}  // namespace picsort::platform
