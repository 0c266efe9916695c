#!/bin/bash
# The program on a Wayland compositor (weston, headless, which has no seat): the main
# window and each of its windows, the file dialogs, the print dialogs and a message box
# included, come up on the screen and close again, and the program does not crash.
#   wayland_dialogs.sh PROBE WORKDIR     PROBE: the program built to open its windows in turn
# Exit 77 (skipped) when weston or Qt's Wayland platform is not installed. Every wait is bounded.
set -u
label=wayland
probe=$1 work=$2
command -v weston >/dev/null 2>&1 || { echo "$label: weston not installed, skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/run" "$work/config" "$work/data" "$work/cache" || exit 1
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
fail() { echo "$label: $*" >&2; exit 1; }

socket=talvo-test
weston --no-config --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 $weston 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston did not start"; }
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston made no socket in 10 s"

unset DISPLAY QT_IM_MODULE
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout 120 "$probe" >"$work/shown.txt" 2>"$work/probe.log"
status=$?
cat "$work/shown.txt"
if grep -q 'platform plugin "wayland"' "$work/probe.log"; then
  echo "$label: Qt's Wayland platform (qt6-wayland) not installed, skipped"
  exit 77
fi
[ $status -eq 0 ] || { cat "$work/probe.log" >&2; fail "the program ended with status $status"; }
for window in main-window puzzle-choice replay-interval about how-to-play record-files message-box \
  open-dialog save-dialog print-dialog page-setup; do
  grep -q "^shown $window " "$work/shown.txt" || fail "$window did not come up"
done
grep -qx done "$work/shown.txt" || fail "the walk did not end"
echo "$label: every window came up on the compositor"
