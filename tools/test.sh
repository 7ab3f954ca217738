#!/usr/bin/env bash
# Builds PICSORT with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPICSORT_SANITIZE=ON -DPICSORT_TESTS=ON -DPICSORT_WERROR=ON -DPICSORT_SHARED_LIBS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j"$(nproc)" "$@"
