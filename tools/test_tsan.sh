#!/usr/bin/env bash
# Builds PICSORT with ThreadSanitizer and runs the tests whose code runs on
# several threads (or the ctest arguments given), offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DPICSORT_TSAN=ON -DPICSORT_TESTS=ON >/dev/null
cmake --build build-tsan -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
if [ $# -eq 0 ]; then
  set -- -R 'PluginHost|PluginThreads|ReadAhead|read_ahead|thumbnail_window_test|ImportSync|ShownJpeg|ColourProfile|RenderImage|DisplayImage|rotate_image_widget_test'
fi
ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" "$@"
