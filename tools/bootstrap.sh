#!/usr/bin/env bash
# Installs the Debian packages PICSORT builds and tests with, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n libqt6svg6 qt6-l10n-tools qt6-tools-dev
  libjpeg62-turbo-dev libpng-dev libgif-dev libexif-dev liblcms2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  fonts-ipafont-gothic
  strace util-linux libxxhash-dev
  libheif-dev libwebp-dev libtiff-dev libraw-dev libexiv2-dev
  desktop-file-utils appstream
  xvfb openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
