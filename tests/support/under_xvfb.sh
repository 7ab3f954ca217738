#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager, so
# that windows are framed and placed as on a desktop:
#   under_xvfb.sh [--size WxH] COMMAND [ARG …]
# Xvfb picks a free display number itself; both servers end with the command.
set -euo pipefail
size=1920x1200
if [ "${1:-}" = "--size" ]; then
  size=$2
  shift 2
fi
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${fifo_dir:-}" ] && rm -rf "$fifo_dir"
}
trap cleanup EXIT

fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo_dir/display" 2>/dev/null &
pids+=($!)
read -r -t 20 number <"$fifo_dir/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# openbox owns the screen's window-manager selection once it runs.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
