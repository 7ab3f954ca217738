#include "graphics/jpeg_session.h"

#include <jerror.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace picsort::graphics::jpeg {

namespace {

ErrorManager& managerOf(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

[[noreturn]] void jumpBack(ErrorManager& errors, JpegStatus status) {
  errors.status = status;
  std::longjmp(errors.jump, 1);
}

JpegStatus statusOf(int code) {
  switch (code) {
    case JERR_OUT_OF_MEMORY:
      return JpegStatus::OutOfMemory;
    case JERR_NO_BACKING_STORE:  // the coefficient buffers would exceed the picture budget
      return JpegStatus::TooLarge;
    case JERR_IMAGE_TOO_BIG:
      return JpegStatus::TooLarge;
    case JERR_CONVERSION_NOTIMPL:
    case JERR_BAD_J_COLORSPACE:
      return JpegStatus::Unsupported;
    default:
      return JpegStatus::Corrupt;
  }
}

// libjpeg's fatal error: keep the message and jump back instead of exit().
void onError(j_common_ptr info) {
  ErrorManager& errors = managerOf(info);
  (*info->err->format_message)(info, errors.message);
  jumpBack(errors, statusOf(info->err->msg_code));
}

// Warnings and traces. Running out of data is noted, not fatal: libjpeg
// decodes the missing blocks as flat grey, so a cut file shows what it holds.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  ++info->err->num_warnings;
  ErrorManager& errors = managerOf(info);
  if (info->err->msg_code == JWRN_JPEG_EOF) errors.inputEnded = true;
  if (info->err->msg_code == JWRN_HIT_MARKER) errors.dataEnded = true;
}

void onOutput(j_common_ptr) {}

void install(ErrorManager& errors, j_common_ptr info) {
  info->err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = onError;
  errors.pub.emit_message = onMessage;
  errors.pub.output_message = onOutput;
  errors.status = JpegStatus::Ok;
  errors.message[0] = '\0';
  errors.inputEnded = false;
  errors.dataEnded = false;
}

// Caps the scan count and reports the percentage done, rising only.
void onProgress(j_common_ptr info) {
  auto* monitor = reinterpret_cast<ProgressMonitor*>(info->progress);
  if (info->is_decompressor) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (!scansAllowed(decompress->input_scan_number, decompress->image_width, decompress->image_height)) {
      ErrorManager& errors = managerOf(info);
      std::snprintf(errors.message, sizeof errors.message, "%d scans are too many for the picture size",
                    decompress->input_scan_number);
      jumpBack(errors, JpegStatus::TooManyScans);
    }
  }
  if (monitor->callback == nullptr || !*monitor->callback) return;
  const long limit = monitor->pub.pass_limit > 0 ? monitor->pub.pass_limit : 1;
  const long counter = monitor->pub.pass_counter < limit ? monitor->pub.pass_counter : limit;
  const long passes = monitor->pub.total_passes > 0 ? monitor->pub.total_passes : 1;
  long percent = (monitor->pub.completed_passes * 100L + counter * 100L / limit) / passes;
  if (percent > 99) percent = 99;  // 100 is reported once the last row is in
  if (percent <= monitor->lastPercent) return;
  monitor->lastPercent = static_cast<int>(percent);
  (*monitor->callback)(JpegStage::Running, monitor->lastPercent);
}

JpegResult failureOf(const ErrorManager& errors) {
  // Headers that break where the input ends are a cut file, not garbage.
  const JpegStatus status =
      errors.status == JpegStatus::Corrupt && errors.inputEnded ? JpegStatus::Truncated : errors.status;
  return {status, status == JpegStatus::OutOfMemory ? ENOMEM : 0, errors.message};
}

void createDecompress(void* info) { jpeg_create_decompress(static_cast<j_decompress_ptr>(info)); }
void createCompress(void* info) { jpeg_create_compress(static_cast<j_compress_ptr>(info)); }

}  // namespace

bool runGuarded(ErrorManager& errors, Step step, void* context) {
  if (setjmp(errors.jump) != 0) return false;
  step(context);
  return true;
}

Decompressor::Decompressor(const JpegProgress* progress) {
  progress_.pub.progress_monitor = onProgress;
  progress_.callback = progress;
  progress_.lastPercent = -1;
}

Decompressor::~Decompressor() {
  if (created_) jpeg_destroy_decompress(&info_);
}

bool Decompressor::create() {
  install(errors_, reinterpret_cast<j_common_ptr>(&info_));
  created_ = true;  // destroying a half-created struct is safe: its memory manager is null or complete
  if (!run(createDecompress, &info_)) return false;
  info_.progress = &progress_.pub;
  return true;
}

JpegResult Decompressor::failure() const { return failureOf(errors_); }

Compressor::Compressor() = default;

Compressor::~Compressor() {
  if (created_) jpeg_destroy_compress(&info_);
  std::free(buffer_);  // jpeg_mem_dest's buffer is malloc'd and left to the caller
}

bool Compressor::create() {
  install(errors_, reinterpret_cast<j_common_ptr>(&info_));
  created_ = true;
  return run(createCompress, &info_);
}

JpegResult Compressor::failure() const { return failureOf(errors_); }

}  // namespace picsort::graphics::jpeg
