// The session's undo records: newest first, at most nineteen, each of its own kind.
#include "session/undo_stack.h"

#include <gtest/gtest.h>

#include <string>

namespace picsort::session {
namespace {

UndoRecord numbered(int i) {
  FileTransfer transfer{"/s/" + std::to_string(i), "/t/" + std::to_string(i), {}};
  if (i % 2 == 0) return MoveRecord{transfer};
  return CopyRecord{transfer};
}

TEST(UndoStack, TwentyPushesKeepTheNewestNineteen) {
  UndoStack stack;
  for (int i = 1; i <= 20; ++i) {
    stack.push(numbered(i));
    EXPECT_LE(stack.size(), UndoStack::kMaxRecords);
  }
  ASSERT_EQ(stack.size(), 19u);
  EXPECT_EQ(transferOf(stack.records().front()).source, "/s/2");
  int undone = 0;
  for (int i = 20; i >= 2; --i, ++undone) {
    const std::optional<UndoRecord> record = stack.pop();
    ASSERT_TRUE(record);
    EXPECT_EQ(transferOf(*record).source, "/s/" + std::to_string(i));
    EXPECT_EQ(transferOf(*record).target, "/t/" + std::to_string(i));
    EXPECT_EQ(isMove(*record), i % 2 == 0);
  }
  EXPECT_EQ(undone, 19);
  EXPECT_FALSE(stack.pop());
  EXPECT_TRUE(stack.empty());
}

TEST(UndoStack, AGroupKeepsItsCompanionsNames) {
  UndoStack stack;
  stack.push(CopyRecord{{"/c/写真.JPG", "/t/写真.JPG", {"写真.DNG", "写真.xmp"}}});
  const std::optional<UndoRecord> group = stack.pop();
  ASSERT_TRUE(group);
  EXPECT_FALSE(isMove(*group));
  EXPECT_EQ(transferOf(*group).companions, (std::vector<std::string>{"写真.DNG", "写真.xmp"}));
}

TEST(UndoStack, OnlyTheLastRatingChangeIsKeptAmongTheTransfers) {
  UndoStack stack;
  stack.push(numbered(1));
  for (int i = 0; i < 25; ++i)
    stack.push(RatingRecord{"/c/" + std::to_string(i) + ".JPG", "/c/x.xmp", i % 5, 0, false});
  stack.push(numbered(2));
  ASSERT_EQ(stack.size(), 3u);
  EXPECT_EQ(transferOf(*stack.pop()).source, "/s/2");
  const std::optional<UndoRecord> rating = stack.pop();
  ASSERT_TRUE(rating && !isTransfer(*rating));
  EXPECT_EQ(std::get<RatingRecord>(*rating).picture, "/c/24.JPG");
  EXPECT_EQ(transferOf(*stack.pop()).source, "/s/1");
  // A later rating change replaces the one left below the transfers.
  stack.push(RatingRecord{"/c/a.JPG", "/c/a.xmp", 1, 0, true});
  stack.push(numbered(3));
  stack.push(RatingRecord{"/c/b.JPG", "/c/b.xmp", 2, 0, false});
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(std::get<RatingRecord>(*stack.pop()).picture, "/c/b.JPG");
  EXPECT_TRUE(isTransfer(*stack.pop()));
}

}  // namespace
}  // namespace picsort::session
