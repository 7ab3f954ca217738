// Feeds arbitrary bytes, cut into pieces the input itself chooses, to the
// hand-over message reader: the pieces must not change the outcome, and a
// message it takes must be a valid absolute path framed exactly as the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/handover_message.h"
#include "platform/utf8.h"

using picsort::platform::HandOverReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the piece length (1 to 256 bytes), the rest is the message.
  const std::size_t piece = std::size_t{data[0]} + 1;
  const std::string_view message(reinterpret_cast<const char*>(data) + 1, size - 1);

  HandOverReader whole;
  const HandOverReader::State expected = whole.feed(message);
  HandOverReader pieces;
  HandOverReader::State state = pieces.state();
  for (std::size_t at = 0; at < message.size(); at += piece) state = pieces.feed(message.substr(at, piece));
  if (state != expected) std::abort();
  if (message.empty() && expected != HandOverReader::State::NeedMore) std::abort();
  if (expected != HandOverReader::State::Complete) return 0;

  const std::string& path = whole.path();
  if (path != pieces.path()) std::abort();
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) std::abort();
  if (path.size() > picsort::platform::kMaxHandOverBytes || !picsort::platform::isValidUtf8(path)) std::abort();
  if (picsort::platform::handOverFrame(path) != message) std::abort();
  return 0;
}
