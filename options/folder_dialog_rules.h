// Rules of the folder-browse dialog that need no window: how a folder text is
// stored and which option word a set of listed flags gives.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace picsort::options {

// `folder` without one trailing "/", so "/photo/" is stored as "/photo"; the
// root "/" keeps its slash. The text is UTF-8, whose multi-byte characters
// never contain the byte "/", so only a whole last character is ever cut.
std::string trimTrailingDelimiter(std::string_view folder);

// The options of the folder-browse dialog, by ordinal.
enum class TFolderDialogListedFlag : std::uint8_t {
  lfBrowseForComputer = 0,
  lfBrowseForPrinter = 1,
  lfDontGoBelowDomain = 2,
  lfReturnFSAncestors = 3,
  lfReturnOnlyFSDirs = 4,
  lfStatusText = 5,
};

// A set of listed flags held in one byte: bit n for the flag with ordinal n.
class ListedFlagSet {
 public:
  constexpr ListedFlagSet() = default;
  constexpr ListedFlagSet(std::initializer_list<TFolderDialogListedFlag> flags) {
    for (TFolderDialogListedFlag flag : flags) insert(flag);
  }
  // The set whose bits are `bits`; bits beyond the six flags are dropped.
  static constexpr ListedFlagSet fromBits(std::uint8_t bits) {
    ListedFlagSet set;
    set.bits_ = bits & kAllBits;
    return set;
  }

  constexpr bool contains(TFolderDialogListedFlag flag) const { return (bits_ & bit(flag)) != 0; }
  constexpr void insert(TFolderDialogListedFlag flag) { bits_ |= bit(flag); }
  constexpr void remove(TFolderDialogListedFlag flag) { bits_ &= static_cast<std::uint8_t>(~bit(flag)); }
  // The stored byte.
  constexpr std::uint8_t bits() const { return bits_; }

  friend constexpr bool operator==(ListedFlagSet, ListedFlagSet) = default;

 private:
  static constexpr std::uint8_t kAllBits = 0x3F;
  static constexpr std::uint8_t bit(TFolderDialogListedFlag flag) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(flag));
  }
  std::uint8_t bits_ = 0;
};

// The browse dialog's option word (the shell's BIF_* values) for `flags`.
std::uint32_t listedFlagsToFlags(ListedFlagSet flags);

}  // namespace picsort::options
