// The read-ahead worker: a picture asked for ahead is decoded once, on the
// worker, and handed over whole; a file changed on disk, other decoder
// options, a newer request or a drop never hand over a stale picture.
#include "view/read_ahead.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using picsort::graphics::Dib;
using picsort::graphics::JpegOptions;
using picsort::testing::TempDir;
using picsort::view::LoadResult;
using picsort::view::LoadStatus;
using picsort::view::ReadAhead;

// A decode that makes a picture whose width is the file's size, counts its
// calls, notes the thread it ran on and can be held until released.
struct FakeDecoder {
  std::atomic<int> calls{0};
  std::atomic<bool> onUiThread{false};
  std::thread::id uiThread = std::this_thread::get_id();
  std::promise<void> started;
  std::promise<void> release;
  bool hold = false;
  LoadStatus status = LoadStatus::Loaded;

  // Holds the first decode until release is set, once it has begun.
  void holdTheFirstDecode() { hold = true; }
  void waitUntilHeld() { started.get_future().wait(); }
  // Lets the held decode end after `ms`, from another thread.
  std::thread releaseAfter(int ms) {
    return std::thread([this, ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      release.set_value();
    });
  }

  // Until the worker has begun the decode asked for.
  void waitUntilBegun() const {
    while (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ReadAhead::Decode function() {
    return [this](const std::string& path, const JpegOptions&, Dib& out) {
      if (std::this_thread::get_id() == uiThread) onUiThread = true;
      if (calls++ == 0 && hold) {
        started.set_value();
        release.get_future().wait();
      }
      LoadResult result;
      result.status = status;
      if (status == LoadStatus::Loaded) out.create(static_cast<int>(TempDir::read(path).size()), 1, 24);
      return result;
    };
  }
};

TEST(ReadAhead, APictureAskedForIsDecodedOnceOnTheWorkerAndHandedOver) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "12345");
  FakeDecoder decoder;
  ReadAhead ahead(decoder.function());
  ahead.request(file, {});
  decoder.waitUntilBegun();
  ahead.request(file, {});  // asked again: still one decode
  Dib out;
  const auto taken = ahead.take(file, {}, out);
  ASSERT_TRUE(taken.has_value());
  EXPECT_TRUE(taken->loaded());
  EXPECT_EQ(out.width(), 5);
  EXPECT_EQ(decoder.calls, 1);
  EXPECT_FALSE(decoder.onUiThread);
  // Taken once: the next take finds nothing.
  Dib again;
  EXPECT_FALSE(ahead.take(file, {}, again).has_value());
}

TEST(ReadAhead, ATakeDuringTheDecodeWaitsForItInsteadOfDecodingTwice) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "123");
  FakeDecoder decoder;
  decoder.holdTheFirstDecode();
  ReadAhead ahead(decoder.function());
  ahead.request(file, {});
  decoder.waitUntilHeld();
  Dib out;
  auto taking = std::async(std::launch::async, [&] { return ahead.take(file, {}, out); });
  EXPECT_EQ(taking.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  decoder.release.set_value();
  const auto taken = taking.get();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(out.width(), 3);
  EXPECT_EQ(decoder.calls, 1);
}

// What an open that must not wait asks: the picture is coming while it is
// decoded and wanted, its end is told, and then it is taken without a wait;
// one queued behind another decode is not coming.
TEST(ReadAhead, APictureIsComingWhileItIsDecodedAndItsEndIsTold) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "123");
  const std::string other = dir.write("b.jpg", "12");
  FakeDecoder decoder;
  decoder.holdTheFirstDecode();
  std::promise<void> told;
  ReadAhead ahead(decoder.function(), ReadAhead::AtFork::FinishDecode, [&] { told.set_value(); });
  EXPECT_FALSE(ahead.coming(file, {}));
  ahead.request(file, {});
  EXPECT_TRUE(ahead.coming(file, {}));
  decoder.waitUntilHeld();
  EXPECT_TRUE(ahead.coming(file, {}));
  EXPECT_FALSE(ahead.coming(file, {true, false}));
  EXPECT_FALSE(ahead.coming(other, {}));
  decoder.release.set_value();
  told.get_future().wait();
  EXPECT_FALSE(ahead.coming(file, {}));
  EXPECT_TRUE(ahead.holds(file, {}));
  Dib out;
  ASSERT_TRUE(ahead.take(file, {}, out).has_value());
  EXPECT_EQ(out.width(), 3);

  FakeDecoder busy;
  busy.holdTheFirstDecode();
  ReadAhead behind(busy.function());
  behind.request(file, {});
  busy.waitUntilHeld();
  behind.request(other, {});
  EXPECT_FALSE(behind.coming(file, {}));
  EXPECT_FALSE(behind.coming(other, {}));
  busy.release.set_value();
  behind.stop();
}

TEST(ReadAhead, ATakeRightAfterTheRequestWaitsForTheIdleWorkerButNotBehindAnotherDecode) {
  TempDir dir;
  const std::string first = dir.write("a.jpg", "1234");
  const std::string second = dir.write("b.jpg", "12");
  FakeDecoder decoder;
  decoder.holdTheFirstDecode();
  ReadAhead ahead(decoder.function());
  ahead.request(first, {});
  std::thread release = decoder.releaseAfter(30);
  Dib out;
  const auto taken = ahead.take(first, {}, out);
  release.join();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(out.width(), 4);
  EXPECT_EQ(decoder.calls, 1);

  // Behind a decode that is no longer wanted, a take leaves the picture to the foreground.
  FakeDecoder busy;
  busy.holdTheFirstDecode();
  ReadAhead behind(busy.function());
  behind.request(first, {});
  busy.waitUntilHeld();
  behind.request(second, {});
  Dib none;
  EXPECT_FALSE(behind.take(second, {}, none).has_value());
  busy.release.set_value();
  behind.stop();
  EXPECT_EQ(busy.calls, 1);
}

TEST(ReadAhead, AStalePictureIsNeverHandedOver) {
  struct Case {
    const char* what;
    std::function<void(ReadAhead&, const std::string& file, const std::string& other)> between;
    JpegOptions takenWith;
  };
  JpegOptions eightBit;
  eightBit.eightBit = true;
  const Case cases[] = {
      {"the file changed on disk",
       [](ReadAhead&, const std::string& file, const std::string&) {
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
         FILE* f = std::fopen(file.c_str(), "ab");
         std::fputs("more", f);
         std::fclose(f);
       },
       {}},
      {"another picture was asked for",
       [](ReadAhead& a, const std::string&, const std::string& other) { a.request(other, {}); },
       {}},
      {"the folder changed", [](ReadAhead& a, const std::string&, const std::string&) { a.drop(); }, {}},
      {"other decoder options", [](ReadAhead&, const std::string&, const std::string&) {}, eightBit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.write("a.jpg", "1234");
    const std::string other = dir.write("b.jpg", "12");
    FakeDecoder decoder;
    ReadAhead ahead(decoder.function());
    ahead.request(file, {});
    decoder.waitUntilBegun();
    c.between(ahead, file, other);
    Dib out;
    EXPECT_FALSE(ahead.take(file, c.takenWith, out).has_value());
    EXPECT_TRUE(out.empty());
  }
}

TEST(ReadAhead, AFailedDecodeIsHandedOverAsTheForegroundWouldHaveIt) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "x");
  FakeDecoder decoder;
  decoder.status = LoadStatus::DecodeError;
  ReadAhead ahead(decoder.function());
  ahead.request(file, {});
  decoder.waitUntilBegun();
  Dib out;
  const auto taken = ahead.take(file, {}, out);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->status, LoadStatus::DecodeError);
  EXPECT_TRUE(out.empty());
}

TEST(ReadAhead, ClosingDuringADecodeWaitsForItAndKeepsNothing) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "12");
  FakeDecoder decoder;
  decoder.holdTheFirstDecode();
  {
    ReadAhead ahead(decoder.function());
    ahead.request(file, {});
    decoder.waitUntilHeld();
    decoder.releaseAfter(20).detach();
  }
  EXPECT_EQ(decoder.calls, 1);
}

TEST(ReadAhead, AForkWaitsForTheDecodeUnderWayAndTheChildNeverWaitsForTheWorker) {
  TempDir dir;
  const std::string file = dir.write("a.jpg", "12");
  FakeDecoder decoder;
  decoder.holdTheFirstDecode();
  ReadAhead ahead(decoder.function());
  ahead.request(file, {});
  decoder.waitUntilHeld();
  // The decode ends a little later; the fork waits for it, so the child gets no half-held lock.
  std::thread releaser = decoder.releaseAfter(50);
  const pid_t child = fork();
  if (child == 0) {
    Dib out;
    const bool none = !ahead.take(file, {}, out).has_value();
    ahead.request(file, {});
    std::vector<char> allocated(1 << 20);  // the allocator is free in the child
    ahead.stop();
    _exit(none && !allocated.empty() ? 0 : 1);
  }
  releaser.join();
  ASSERT_GT(child, 0);
  int status = -1;
  for (int waited = 0; waited < 500 && waitpid(child, &status, WNOHANG) == 0; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool ended = WIFEXITED(status);
  if (!ended) kill(child, SIGKILL);
  ASSERT_TRUE(ended) << "the child waited for a worker it does not have";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent's read-ahead goes on: the picture it read is there to take.
  Dib out;
  EXPECT_TRUE(ahead.take(file, {}, out).has_value());
}

}  // namespace
