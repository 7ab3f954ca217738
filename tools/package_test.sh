#!/usr/bin/env bash
# CI (root, fresh Debian 12): builds the Debian package, checks it with lintian,
# installs it with apt-get, runs the installed program and checks that the
# desktop finds its launcher entry. It installs PICSORT into this machine, so
# it is meant for CI machines, not for a developer's desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "tools/package_test.sh installs a package: run it as root (CI)" >&2; exit 1; }

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# The build dependencies come from debian/control; the packaging tools besides.
apt-get install -y -qq --no-install-recommends dpkg-dev debhelper fakeroot lintian desktop-file-utils \
  appstream libglib2.0-bin
apt-get build-dep -y -qq ./

out=$(realpath -m "${1:-build-deb}")
tools/build_deb.sh "$out"
version=$(dpkg-parsechangelog -S Version)
apt-get install -y -qq "$out"/picsort_"${version}"_*.deb

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The command is on PATH and knows the package's version, without a display.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY picsort --version) || fail "picsort --version exited with $?"
[ "$said" = "PICSORT $version" ] || fail "picsort --version said '$said', not 'PICSORT $version'"
# A library the package forgot to depend on shows here.
missing_libraries=$(ldd /usr/bin/picsort /usr/lib/picsort/*.spi | grep 'not found' || true)
[ -z "$missing_libraries" ] || fail "missing libraries: $missing_libraries"

# The launcher entry is where the desktop looks, valid, and its command resolves.
entry=/usr/share/applications/io.github.picsort.Picsort.desktop
[ -f "$entry" ] || fail "no launcher entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
try_exec=$(sed -n 's/^TryExec=//p' "$entry")
command -v "$try_exec" >/dev/null || fail "TryExec=$try_exec is not on PATH"
# GIO (what GNOME's file manager asks) offers it for the pictures it opens; desktop-file-utils'
# trigger has put it into mimeinfo.cache.
for type in image/jpeg image/x-canon-cr2 image/heic; do
  offered=$(gio mime "$type")
  grep -q 'io.github.picsort.Picsort.desktop' <<<"$offered" || fail "gio does not offer PICSORT for $type"
done
[ -f /usr/share/icons/hicolor/48x48/apps/io.github.picsort.Picsort.png ] || fail "no 48x48 icon"
appstreamcli validate --no-net /usr/share/metainfo/io.github.picsort.Picsort.metainfo.xml \
  || fail "appstreamcli rejects the installed metainfo"

# The installed program finds its plug-ins, help and translation (its own layout check).
[ -f /usr/share/picsort/translations/picsort_en.qm ] || fail "no English translation"
ls /usr/lib/picsort/*.spi >/dev/null || fail "no plug-ins in /usr/lib/picsort"

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package $version installed and checked"
