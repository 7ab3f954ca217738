#!/usr/bin/env bash
# Builds the Debian package picsort_<version>_<arch>.deb out of tree and checks it with lintian.
#   tools/build_deb.sh [OUT]     OUT defaults to build-deb; the package lands in OUT/
# The source is copied to OUT/src first, so dpkg-buildpackage's files (debian/picsort,
# obj-*, the .deb beside the source) never touch the working tree.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)

# The package's version is the program's (project(picsort VERSION …) in CMakeLists.txt).
cmake_version=$(sed -n 's/^project(picsort VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$version" != "$cmake_version" ]; then
  echo "debian/changelog says $version, CMakeLists.txt says $cmake_version" >&2
  exit 1
fi

rm -rf "$out/src" "$out"/picsort_* "$out"/picsort-dbgsym_*
mkdir -p "$out/src"
tar --exclude=./.git --exclude='./build*' --exclude=./demo --exclude='./obj-*' -cf - . | tar -xf - -C "$out/src"
(cd "$out/src" && dpkg-buildpackage -us -uc -b -j"${PICSORT_JOBS:-$(nproc)}")

deb="$out/picsort_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }
# Lintian clean: no error and no warning (overrides, if any, in debian/picsort.lintian-overrides).
lintian --fail-on error,warning --display-info "$out"/picsort_"${version}"_*.changes
echo "$deb"
