// A deeper read-ahead for a held key: the next pictures in the direction of
// travel, each decoded on a worker of its own (ReadAhead), all of them at once.
// List entry n is always decoded by worker n modulo the depth, so a step on
// keeps the decodes under way for the entries still ahead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/read_ahead.h"

namespace picsort::view {

class ReadAheadQueue {
 public:
  // `depth` workers (at least 1), each decoding with `decode` and telling
  // `finished` as ReadAhead does.
  ReadAheadQueue(int depth, const ReadAhead::Decode& decode, const ReadAhead::Finished& finished = {});

  int depth() const { return static_cast<int>(workers_.size()); }
  // An entry of the list to decode ahead: its row and its file.
  struct Entry {
    int row;
    std::string path;
  };
  // Asks for `entries` (at most depth() of them, in the order they will be
  // shown); a worker keeps its decode when its entry is still asked for.
  void request(const std::vector<Entry>& entries, const graphics::JpegOptions& options);
  // The worker for which the picture for `path` with `options` is coming (see
  // ReadAhead::coming); null when none is decoding it.
  ReadAhead* coming(const std::string& path, const graphics::JpegOptions& options);
  // The picture read ahead for `path`, as ReadAhead::take gives it.
  std::optional<LoadResult> take(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out);
  // Drops everything held and asked for.
  void drop();
  // Ends the workers (see ReadAhead::stop).
  void stop();

 private:
  std::vector<std::unique_ptr<ReadAhead>> workers_;
};

// The most workers a held key's read-ahead uses: four view-sized pictures of
// a 24 MP camera on a full-HD screen are the full picture's size, which keeps
// a burst's peak within twice it.
inline constexpr int kMostBurstWorkers = 4;

// How many pictures a held key reads ahead: one per core left to the window
// (at most kMostBurstWorkers), and no more than the picture budget holds of the pictures
// decoded for a fit into `fitWidth` × `fitHeight` (a reduced decode is at most
// twice the fit on each side); 0 without a fit, whose pictures are full-sized.
int burstDepth(int fitWidth, int fitHeight, unsigned cores);

}  // namespace picsort::view
