// The hand-over message reader: whole and split messages, and every kind of
// message that must be dropped.
#include "platform/handover_message.h"

#include <gtest/gtest.h>

#include <string>

namespace picsort::platform {
namespace {

using State = HandOverReader::State;

std::string header(std::uint32_t length) {
  return {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
          static_cast<char>(length)};
}

TEST(HandOverReader, WholeMessageInOnePiece) {
  HandOverReader reader;
  EXPECT_EQ(reader.feed(handOverFrame("/pics/写真.jpg")), State::Complete);
  EXPECT_EQ(reader.path(), "/pics/写真.jpg");
}

TEST(HandOverReader, MessageOneByteAtATime) {
  const std::string frame = handOverFrame("/a b/c.jpg");
  HandOverReader reader;
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) ASSERT_EQ(reader.feed(frame.substr(i, 1)), State::NeedMore) << i;
  EXPECT_EQ(reader.feed(frame.substr(frame.size() - 1)), State::Complete);
  EXPECT_EQ(reader.path(), "/a b/c.jpg");
}

TEST(HandOverReader, LongestPathIsTaken) {
  const std::string path = "/" + std::string(kMaxHandOverBytes - 1, 'a');
  HandOverReader reader;
  EXPECT_EQ(reader.feed(handOverFrame(path)), State::Complete);
  EXPECT_EQ(reader.path().size(), kMaxHandOverBytes);
}

struct BadMessage {
  const char* name;
  std::string bytes;
};

class HandOverReaderRefuses : public ::testing::TestWithParam<BadMessage> {};

TEST_P(HandOverReaderRefuses, AndStaysRefused) {
  HandOverReader reader;
  EXPECT_EQ(reader.feed(GetParam().bytes), State::Invalid);
  EXPECT_EQ(reader.feed(handOverFrame("/ok.jpg")), State::Invalid);
}

INSTANTIATE_TEST_SUITE_P(Table, HandOverReaderRefuses,
                         ::testing::Values(BadMessage{"empty", header(0)},
                                           BadMessage{"one byte over the cap", header(kMaxHandOverBytes + 1) + "/"},
                                           BadMessage{"length with the top bit", header(0x80000000u) + "/a.jpg"},
                                           BadMessage{"relative", handOverFrame("a.jpg")},
                                           BadMessage{"shift-jis bytes", handOverFrame("/pics/\x82\xa0.jpg")},
                                           BadMessage{"overlong slash", handOverFrame("/a\xC0\xAF.jpg")},
                                           BadMessage{"surrogate", handOverFrame("/a\xED\xA0\x80.jpg")},
                                           BadMessage{"byte order mark first", handOverFrame("\xEF\xBB\xBF/a.jpg")},
                                           BadMessage{"nul inside", handOverFrame(std::string("/a\0b.jpg", 8))},
                                           BadMessage{"bytes after the message", handOverFrame("/a.jpg") + "x"}),
                         [](const ::testing::TestParamInfo<BadMessage>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

TEST(HandOverReader, BytesAfterACompleteMessageRefuseIt) {
  HandOverReader reader;
  ASSERT_EQ(reader.feed(handOverFrame("/a.jpg")), State::Complete);
  EXPECT_EQ(reader.feed("x"), State::Invalid);
}

}  // namespace
}  // namespace picsort::platform
