#include "options/folder_dialog_rules.h"

#include <array>
#include <utility>

namespace picsort::options {

std::string trimTrailingDelimiter(std::string_view folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

std::uint32_t listedFlagsToFlags(ListedFlagSet flags) {
  using F = TFolderDialogListedFlag;
  static constexpr std::array<std::pair<F, std::uint32_t>, 6> kOptions{{
      {F::lfBrowseForComputer, 0x1000},  // BIF_BROWSEFORCOMPUTER
      {F::lfBrowseForPrinter, 0x2000},   // BIF_BROWSEFORPRINTER
      {F::lfDontGoBelowDomain, 0x0002},  // BIF_DONTGOBELOWDOMAIN
      {F::lfReturnFSAncestors, 0x0008},  // BIF_RETURNFSANCESTORS
      {F::lfReturnOnlyFSDirs, 0x0001},   // BIF_RETURNONLYFSDIRS
      {F::lfStatusText, 0x0004},         // BIF_STATUSTEXT
  }};
  std::uint32_t word = 0;
  for (const auto& [flag, option] : kOptions) {
    if (flags.contains(flag)) word |= option;
  }
  return word;
}

}  // namespace picsort::options
