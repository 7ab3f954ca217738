// The hand-over message between two PICSORT processes: a 4-byte big-endian
// length, then that many bytes of an absolute path in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace picsort::platform {

// Largest path a hand-over may carry, in bytes.
inline constexpr std::size_t kMaxHandOverBytes = 64 * 1024;

// The framed message for `path` (the caller keeps it within kMaxHandOverBytes).
std::string handOverFrame(std::string_view path);

// Reads one message from bytes as they arrive, in pieces of any size.
class HandOverReader {
 public:
  enum class State {
    NeedMore,  // the message is not complete yet
    Complete,  // path() holds the message
    Invalid,   // too long, empty, not UTF-8, not absolute, a NUL, or bytes after the message
  };

  // Takes the next bytes received; returns the state after them. Once
  // Invalid, it stays Invalid; bytes after a complete message make it Invalid.
  State feed(std::string_view bytes);
  State state() const { return state_; }
  // The absolute path, once Complete.
  const std::string& path() const { return body_; }

 private:
  State state_ = State::NeedMore;
  std::string header_;
  std::string body_;
  std::size_t expected_ = 0;  // body length, once the header is complete
};

}  // namespace picsort::platform
