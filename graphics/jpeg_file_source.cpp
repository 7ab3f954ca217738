#include "graphics/jpeg_file_source.h"

#include <fcntl.h>
#include <jerror.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "graphics/jpeg_markers.h"

namespace picsort::graphics::jpeg {

namespace {

// Given to libjpeg at the end of the file, after its warning, as its own sources do.
constexpr JOCTET kFakeEnd[] = {0xFF, JPEG_EOI};

}  // namespace

long FileSource::readChunk(State& state) {
  for (;;) {
    const ssize_t n = ::read(state.fd, state.buffer, kChunkBytes);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) state.position += static_cast<std::uint64_t>(n);
    return static_cast<long>(n);
  }
}

JpegResult FileSource::open(const std::string& path, std::uint64_t maxBytes) {
  fd_.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd_.valid()) return {JpegStatus::IoError, errno, "cannot read file"};
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) return {JpegStatus::IoError, errno, "cannot read file"};
  if (S_ISDIR(info.st_mode)) return {JpegStatus::IoError, EISDIR, "cannot read file"};
  try {
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kChunkBytes);
  } catch (const std::bad_alloc&) {
    return {JpegStatus::OutOfMemory, ENOMEM, "file buffer"};
  }
  state_ = State{};
  state_.fd = fd_.get();
  state_.buffer = buffer_.get();
  const long got = readChunk(state_);
  if (got < 0) return {JpegStatus::IoError, errno, "cannot read file"};
  if (got < 2 || buffer_[0] != 0xFF || buffer_[1] != 0xD8) return {JpegStatus::Corrupt, 0, "not a JPEG file"};
  fileSize_ = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (fileSize_ > maxBytes) return {JpegStatus::TooLarge, 0, "file too large"};
  state_.pub.next_input_byte = buffer_.get();
  state_.pub.bytes_in_buffer = static_cast<std::size_t>(got);
  state_.pub.init_source = initSource;
  state_.pub.fill_input_buffer = fillInputBuffer;
  state_.pub.skip_input_data = skipInputData;
  state_.pub.resync_to_restart = jpeg_resync_to_restart;
  state_.pub.term_source = termSource;
  return {};
}

long FileSource::countScans() const {
  ScanCounter counter;
  std::vector<std::uint8_t> chunk;
  try {
    chunk.resize(kChunkBytes);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::uint64_t offset = 0;
  while (!counter.ended()) {
    const ssize_t n = ::pread(fd_.get(), chunk.data(), chunk.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    counter.feed(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(n)));
    offset += static_cast<std::uint64_t>(n);
  }
  return counter.scans();
}

void FileSource::attach(jpeg_decompress_struct& info) { info.src = &state_.pub; }

std::uint64_t FileSource::bytesLeft() const {
  const std::uint64_t taken = state_.position - state_.pub.bytes_in_buffer;
  return fileSize_ > taken ? fileSize_ - taken : 0;
}

void FileSource::initSource(j_decompress_ptr) {}

boolean FileSource::fillInputBuffer(j_decompress_ptr info) {
  auto& state = *reinterpret_cast<State*>(info->src);
  const long got = readChunk(state);
  if (got < 0) {
    state.error = errno;
    ERREXIT(info, JERR_FILE_READ);
  }
  if (got == 0) {
    WARNMS(info, JWRN_JPEG_EOF);  // noted by the session; libjpeg goes on with the made-up end marker
    state.pub.next_input_byte = kFakeEnd;
    state.pub.bytes_in_buffer = sizeof kFakeEnd;
    return TRUE;
  }
  state.pub.next_input_byte = state.buffer;
  state.pub.bytes_in_buffer = static_cast<std::size_t>(got);
  return TRUE;
}

void FileSource::skipInputData(j_decompress_ptr info, long count) {
  jpeg_source_mgr& source = *info->src;
  while (count > static_cast<long>(source.bytes_in_buffer)) {
    count -= static_cast<long>(source.bytes_in_buffer);
    fillInputBuffer(info);
  }
  if (count <= 0) return;
  source.next_input_byte += count;
  source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void FileSource::termSource(j_decompress_ptr) {}

}  // namespace picsort::graphics::jpeg
