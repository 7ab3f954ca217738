// Which files are camera RAW files, by their first bytes and, for the RAW
// formats that are TIFF files underneath, by their extension.
#pragma once

#include <cstddef>

namespace picsort::graphics {

// The first bytes a RAW file is told by.
inline constexpr std::size_t kRawSignatureBytes = 32;  // Phase One's header may lie anywhere in them

// True for the camera RAW files LibRaw reads (CR2, CR3, CRW, NEF, ARW, DNG,
// RAF, ORF, RW2, PEF, SRW, IIQ, X3F …): `head` holds the file's first `size`
// bytes, `filename` (may be null) its name.
bool isRawFile(const char* filename, const unsigned char* head, std::size_t size);

}  // namespace picsort::graphics
