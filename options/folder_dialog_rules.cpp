#include "options/folder_dialog_rules.h"

namespace picsort::options {

std::string trimTrailingDelimiter(std::string_view folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

}  // namespace picsort::options
