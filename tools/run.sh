#!/usr/bin/env bash
# Builds PICSORT and starts it; without arguments it opens the demo card folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPICSORT_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ $# -eq 0 ] && [ -x build/bin/picsort-make-demo ]; then
  [ -d demo/card ] || build/bin/picsort-make-demo demo/card
  set -- "$PWD/demo/card/"
fi
exec build/bin/picsort "$@"
