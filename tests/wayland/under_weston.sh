#!/usr/bin/env bash
# Runs a command under a headless Weston compositor with Qt's Wayland platform:
#   under_weston.sh COMMAND [ARG …]
# A private runtime folder holds the compositor's socket; the compositor ends with the command.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
socket=picsort-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1920 --height=1200 \
  --no-config --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log" >&2; echo "weston ended at its start" >&2; exit 1; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log" >&2; echo "weston made no socket" >&2; exit 1; }

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
