#include "platform/handover_message.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf8.h"

namespace picsort::platform {

namespace {

constexpr std::size_t kHeaderBytes = 4;

bool isHandOverPath(std::string_view path) {
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string_view::npos && isValidUtf8(path);
}

}  // namespace

std::string handOverFrame(std::string_view path) {
  const auto length = static_cast<std::uint32_t>(path.size());
  std::string frame(kHeaderBytes, '\0');
  for (std::size_t i = 0; i < kHeaderBytes; ++i) {
    frame[i] = static_cast<char>((length >> (8 * (kHeaderBytes - 1 - i))) & 0xFF);
  }
  frame.append(path);
  return frame;
}

HandOverReader::State HandOverReader::feed(std::string_view bytes) {
  if (state_ == State::Invalid || bytes.empty()) return state_;
  if (state_ == State::Complete) return state_ = State::Invalid;
  if (header_.size() < kHeaderBytes) {
    const std::size_t take = std::min(kHeaderBytes - header_.size(), bytes.size());
    header_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (header_.size() < kHeaderBytes) return state_;
    std::uint32_t length = 0;
    for (const char c : header_) length = (length << 8) | static_cast<unsigned char>(c);
    if (length == 0 || length > kMaxHandOverBytes) return state_ = State::Invalid;
    expected_ = length;
    body_.reserve(expected_);
  }
  if (bytes.size() > expected_ - body_.size()) return state_ = State::Invalid;
  body_.append(bytes);
  if (body_.size() < expected_) return state_;
  return state_ = isHandOverPath(body_) ? State::Complete : State::Invalid;
}

}  // namespace picsort::platform
