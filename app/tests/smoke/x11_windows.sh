#!/bin/bash
# The program's windows on a real X server (Xvfb) under a window manager (openbox), as a
# user and a screen reader meet them:
#   - the accessibility roles through the accessibility bus: frame for the main window,
#     dialog for the interval window and the About box;
#   - each modal window is transient for the main window, modal, offers no minimise or
#     maximise, and stands where it is designed (the interval window's frame 190 x 288 at
#     192, 107; the About box centred);
#   - a click on the main window while a modal window is up does nothing, and the modal
#     window stays above it; Escape and the close box close a modal window.
#   x11_windows.sh PROGRAM X11CHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
program=$1
check=$2
work=$3

for tool in Xvfb xdotool xwd openbox dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null 2>&1 || { echo "windows: $tool not installed, skipped"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "windows: at-spi2-core not installed, skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/run" "$work/config" || exit 1
chmod 700 "$work/run"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "windows: $*" >&2; exit 1; }
# Runs "$@" until it succeeds, at most N times 0.1 s apart.
retry() {
  local n=$1 i=0
  shift
  until "$@"; do
    i=$((i + 1)); [ $i -lt "$n" ] || return 1; sleep 0.1
  done
}

# The X server, the window manager, a session bus and the accessibility bus of this test.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
retry 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
retry 100 "$check" manager >/dev/null || fail "openbox did not start"
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus" 2>"$work/dbus.log" ||
  fail "no session bus"
pids+=("$(sed -n 2p "$work/bus")")
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$work/bus")"
"$launcher" --launch-immediately >"$work/a11y.log" 2>&1 &
pids+=($!)
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
    tr -d ' '
}
retry 100 a11y_address >/dev/null || fail "no accessibility bus"
a11y_bus=$(a11y_address)

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" \
  >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# The program's window with that title, shown on the screen.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if "$check" window "$w" | grep -qx "name $1"; then echo "$w"; return 0; fi
  done
  return 1
}
# One value line of x11check window: field WINDOW KEY.
field() { "$check" window "$1" | sed -n "s/^$2 //p"; }

# What a screen reader sees: "role name" of each window of the program.
a11y() { dbus-send --bus="$a11y_bus" --reply-timeout=2000 --print-reply=literal "$@" 2>/dev/null; }
a11y_windows() {
  local name app="" path
  for name in $(a11y --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames |
                tr ' ' '\n' | grep '^:'); do
    if a11y --dest="$name" /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
         string:org.a11y.atspi.Accessible string:Name | grep -q "TALVO PUZZLE"; then
      app=$name; break
    fi
  done
  [ -n "$app" ] || return 1
  for path in $(a11y --dest="$app" /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren |
                grep -o '/org/a11y/atspi/accessible/[0-9]*'); do
    echo "$(a11y --dest="$app" "$path" org.a11y.atspi.Accessible.GetRoleName | xargs)" \
         "$(a11y --dest="$app" "$path" org.freedesktop.DBus.Properties.Get \
              string:org.a11y.atspi.Accessible string:Name | sed 's/^ *variant *//')"
  done
}
has_role() { a11y_windows | grep -qx "$1"; }

main=""
find_main() { main=$(window_titled "タルボパズル"); }
retry 150 find_main || fail "the main window did not appear"
retry 100 has_role "frame タルボパズル" || fail "the main window is not a frame to a screen reader: $(a11y_windows)"
echo "windows: main window $main is a frame"

# The board as the smoke test finds it: the client area's top left is Image1's less 100.
shot() { xwd -root -silent >"$work/$1.xwd" 2>/dev/null || fail "xwd failed"; }
read -r mx my mw mh <<<"$(field "$main" geometry)"
board_at() { shot board && origin=$("$check" locate "$work/board.xwd" "$mx" "$my" "$mw" "$mh" 2>/dev/null); }
retry 100 board_at || fail "the board was not painted"
read -r ox oy <<<"$origin"
cx=$((ox - 100)) cy=$oy  # the client area
px() { echo $((ox + 30 + 20 * $1)); }
py() { echo $((oy + 30 + 20 * $1)); }
start_pixels=("$(px 0)" "$(py 3)" FF0040 "$(px 3)" "$(py 3)" FF0040 "$(px 4)" "$(py 3)" 0080FF)
"$check" expect "$work/board.xwd" "${start_pixels[@]}" || fail "puzzle 1 is not on the screen as started"

# A modal window of the program: a dialog to a screen reader, transient for the main
# window, modal, without minimise and maximise (no such functions in its hints).
expect_modal_dialog() {
  local w=$1 title=$2 type state motif functions
  retry 100 has_role "dialog $title" || fail "$title is not a dialog to a screen reader: $(a11y_windows)"
  [ "$(field "$w" transient-for)" = "$(printf '0x%x' "$main")" ] || fail "$title is not transient for the main window"
  type=$(field "$w" type)
  state=$(field "$w" state)
  [[ " $type " == *" _NET_WM_WINDOW_TYPE_DIALOG "* ]] || fail "$title has window type $type"
  [[ " $state " == *" _NET_WM_STATE_MODAL "* ]] || fail "$title is not modal to the window manager ($state)"
  read -r _ functions _ <<<"$(field "$w" motif)"
  [ $((functions & 0x18)) -eq 0 ] || fail "$title offers minimise or maximise (functions $functions)"
  echo "windows: $title is a modal dialog transient for the main window"
}
# The window on top of the ones the window manager stacks.
topmost() { "$check" stacking | tail -n 1; }

# The interval window, by its button "時": its frame is 190 x 288 at 192, 107.
xdotool mousemove $((cx + 23)) $((cy + 372)) click 1 || fail "xdotool failed"
timer=""
find_timer() { timer=$(window_titled "Timer"); }
retry 100 find_timer || fail "the interval window did not come up"
expect_modal_dialog "$timer" "Timer"
frame_is() {
  local x y w h l r t b
  read -r x y w h <<<"$(field "$timer" geometry)"
  read -r l r t b <<<"$(field "$timer" frame)"
  [ "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))" = "192 107 190 288" ]
}
retry 50 frame_is || fail "the interval window's frame is not 190 x 288 at 192, 107: $("$check" window "$timer" | tr '\n' ' ')"
echo "windows: the interval window's frame is 190 x 288 at 192, 107"

# A click on the main window's zoom button while it is up: nothing happens, and the
# interval window stays above the main window.
xdotool mousemove $((cx + 25)) $((cy + 15)) click 1 || fail "xdotool failed"
sleep 0.5
[ "$(topmost)" = "$(printf '0x%x' "$timer")" ] || fail "the main window came above the modal window"
"$check" close "$timer" || fail "cannot send the close request"
gone() { ! window_titled "$1" >/dev/null; }
retry 100 gone "Timer" || fail "the interval window did not close by its close box"
shot after
"$check" expect "$work/after.xwd" "${start_pixels[@]}" || fail "the click behind the modal window zoomed the board"
echo "windows: a click on the main window did nothing while the interval window was up"

# The About box from the menu by keyboard (past 編集 to ヘルプ, up to its last item バージョン情報):
# centred, closed by Escape.
xdotool key --clearmodifiers alt+f Right Right Up Return || fail "xdotool failed"
about=""
find_about() { about=$(window_titled "バージョン情報"); }
retry 100 find_about || fail "the About box did not come up"
expect_modal_dialog "$about" "バージョン情報"
read -r x y w h <<<"$(field "$about" geometry)"
[ $((x + w / 2 - 512)) -ge -20 ] && [ $((x + w / 2 - 512)) -le 20 ] &&
  [ $((y + h / 2 - 384)) -ge -40 ] && [ $((y + h / 2 - 384)) -le 40 ] ||
  fail "the About box is not centred ($x $y $w $h)"
xdotool key Escape || fail "xdotool failed"
retry 100 gone "バージョン情報" || fail "Escape did not close the About box"
echo "windows: the About box came up centred and Escape closed it"

# The close box of the main window: the goal area is not full, so the program ends at once.
"$check" close "$main" || fail "cannot send the close request"
retry 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after its close box"
wait "$program_pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "windows: closed by its close box, exit status 0"
exit 0
