#include "import/import_copy.h"

#include "import/import_log.h"
#include "platform/file_ops.h"

namespace picsort::import {

std::string targetPath(const std::string& targetFolder, const std::string& source) {
  const std::size_t slash = source.rfind('/');
  return targetFolder + (slash == std::string::npos ? source : source.substr(slash + 1));
}

void ImportCopy::reset(std::vector<std::string> found, std::string targetFolder) {
  found_ = std::move(found);
  targetFolder_ = std::move(targetFolder);
  log_.clear();
  next_ = 0;
  copied_ = 0;
}

bool ImportCopy::copyNext() {
  if (allTried()) return false;
  const std::string& source = found_[next_++];
  const bool copied = platform::copyNoReplace(source, targetPath(targetFolder_, source)).ok;
  if (copied) ++copied_;
  log_.push_back(fileLine(source, copied));
  return copied;
}

void ImportCopy::finish(bool aborted) { log_.push_back(endLine(aborted)); }

void ImportCopy::addSummary() { log_.push_back(summaryLine(found_.size(), copied_)); }

}  // namespace picsort::import
