// Rules of the folder-browse dialog that need no window: how a folder text is
// stored and which options the chooser is asked for.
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
enum class FolderBrowseOption : std::uint8_t {
  BrowseForComputer = 0,
  BrowseForPrinter = 1,
  DontGoBelowDomain = 2,
  ReturnFileSystemAncestors = 3,
  ReturnOnlyFileSystemFolders = 4,
  StatusText = 5,
};

// A set of listed flags held in one byte: bit n for the flag with ordinal n.
class FolderBrowseOptions {
 public:
  constexpr FolderBrowseOptions() = default;
  constexpr FolderBrowseOptions(std::initializer_list<FolderBrowseOption> flags) {
    for (FolderBrowseOption flag : flags) insert(flag);
  }
  // The set whose bits are `bits`; bits beyond the six flags are dropped.
  static constexpr FolderBrowseOptions fromBits(std::uint8_t bits) {
    FolderBrowseOptions set;
    set.bits_ = bits & kAllBits;
    return set;
  }

  constexpr bool contains(FolderBrowseOption flag) const { return (bits_ & bit(flag)) != 0; }
  constexpr void insert(FolderBrowseOption flag) { bits_ |= bit(flag); }
  constexpr void remove(FolderBrowseOption flag) { bits_ &= static_cast<std::uint8_t>(~bit(flag)); }
  // The stored byte.
  constexpr std::uint8_t bits() const { return bits_; }

  friend constexpr bool operator==(FolderBrowseOptions, FolderBrowseOptions) = default;

 private:
  static constexpr std::uint8_t kAllBits = 0x3F;
  static constexpr std::uint8_t bit(FolderBrowseOption flag) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(flag));
  }
  std::uint8_t bits_ = 0;
};

}  // namespace picsort::options
