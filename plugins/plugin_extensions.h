// The file extensions a Susie plug-in announces in its GetPluginInfo texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugins/susie_api.h"

namespace picsort::plugins {

// The extensions of a ";"-separated pattern list such as "*.heic;*.HEIF", in
// lower case with the dot (".heic", ".heif"). Patterns that are not "*." and
// letters, digits, "_" or "-" (such as "*.*" or "photo?.jpg") are left out, so
// a plug-in cannot widen the file list to every file.
std::vector<std::string> extensionsOfPatterns(std::string_view patterns);

// `mask` (";"-separated patterns such as the file list's) followed by "*.heic"
// and the like for each of `extensions` that it does not already hold,
// compared without regard to case.
std::string maskWithExtensions(std::string mask, const std::vector<std::string>& extensions);

// The extensions of every pattern text (numbers 2, 4, 6 …) `info` gives, each
// once; empty when `info` is null.
std::vector<std::string> announcedExtensions(SusieGetPluginInfo info);

}  // namespace picsort::plugins
