# A desktop session of the real-window tests, sourced by them: an X server (Xvfb), a window
# manager (openbox), a session bus and the accessibility bus, and the helpers the tests
# drive the program with. Sourced with the test's arguments PROGRAM X11CHECK A11YCHECK
# WORKDIR (a folder of the test's own); before sourcing, set label (the messages' prefix),
# and screen, the screen's size, where it is not 1024x768x24.
program=$1 check=$2 access=$3 work=$4
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.

for tool in Xvfb xdotool xwd openbox dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$label: $tool not installed, skipped"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$label: at-spi2-core not installed, skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/run" "$work/config" "$work/data" || exit 1
chmod 700 "$work/run"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "$label: $*" >&2; exit 1; }
# Runs "$@" until it succeeds, at most N times 0.1 s apart.
retry() {
  local n=$1 i=0
  shift
  until "$@"; do
    i=$((i + 1)); [ $i -lt "$n" ] || return 1; sleep 0.1
  done
}

# The X server, the window manager, a session bus and the accessibility bus of this test.
# The settings (best results), the kept game and the cached tables are the test's own.
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
# Xvfb picks a free display and writes its number, and openbox manages it (it is given 25 s:
# it can be slow on a busy machine). Servers started at the same moment can race for a
# number, and the loser may leave a display no one answers on: then both are started again,
# at most three times.
start_desktop() {
  local attempt xvfb wm
  for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen:-1024x768x24}" -nolisten tcp 3>"$work/display" 2>>"$work/xvfb.log" &
    xvfb=$!
    if retry 100 test -s "$work/display"; then
      export DISPLAY=":$(cat "$work/display")"
      if retry 20 "$check" stacking >/dev/null 2>&1; then
        openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        wm=$!
        if retry 250 "$check" manager >/dev/null && kill -0 "$xvfb" 2>/dev/null; then
          pids+=($xvfb $wm)
          return 0
        fi
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
      fi
    fi
    echo "$label: no desktop on ${DISPLAY:-no display} (attempt $attempt; the server $(kill -0 "$xvfb" 2>/dev/null && echo runs || echo ended))" |
      tee -a "$work/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  done
  return 1
}
start_desktop || fail "no X server with openbox: $(cat "$work/xvfb.log" "$work/openbox.log")"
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

program_pid=""
main=""
runs=0
# Starts the program with "$@" and waits for its main window; main is its X window.
start_program() {
  runs=$((runs + 1))
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$@" \
    >"$work/program$runs.log" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
  retry 150 find_main || fail "the main window did not appear"
}
find_main() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at start-up: $(cat "$work/program$runs.log")"
  main=$(window_titled "タルボパズル")
}
# The close box of the main window: the program ends at once with status 0.
close_program() {
  "$check" close "$main" || fail "cannot send the close request"
  retry 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after its close box"
  wait "$program_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# The program's window with that title, shown on the screen.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if "$check" window "$w" | grep -qx "name $1"; then echo "$w"; return 0; fi
  done
  return 1
}
gone() { ! window_titled "$1" >/dev/null; }
# The window titled TITLE once it shows (at most 10 s).
await_window() {
  local title=$1 w=""
  titled() { w=$(window_titled "$title"); }
  retry 100 titled || return 1
  echo "$w"
}
# Keys typed into WINDOW: the window manager is asked to give it the focus first, and the
# keys go once the X focus is there (a new window is not always focused at once).
keys_to() {
  local w=$1
  shift
  has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ]; }
  if ! has_focus; then
    xdotool windowactivate "$w" 2>/dev/null
    retry 50 has_focus || fail "window $w did not take the focus (it is on $(xdotool getwindowfocus 2>/dev/null))"
  fi
  xdotool key "$@" || fail "xdotool failed"
}
# One value line of x11check window: field WINDOW KEY.
field() { "$check" window "$1" | sed -n "s/^$2 //p"; }
shot() { xwd -root -silent >"$work/$1.xwd" 2>/dev/null || fail "xwd failed"; }

# The board as the smoke test finds it: the client area's top left is the board image's
# less 100; cells are 20 pixels, their centres px COL and py ROW.
find_board() {
  local mx my mw mh
  read -r mx my mw mh <<<"$(field "$main" geometry)"
  board_at() { shot board && origin=$("$check" locate "$work/board.xwd" "$mx" "$my" "$mw" "$mh" 2>/dev/null); }
  retry 100 board_at || fail "the board was not painted"
  read -r ox oy <<<"$origin"
  cx=$((ox - 100)) cy=$oy
}
px() { echo $((ox + 30 + 20 * $1)); }
py() { echo $((oy + 30 + 20 * $1)); }

# What a screen reader reads: every accessible of the program, one a line, fields split by
# tabs: role, name, states, description, relations, window (see a11ycheck).
# The address goes to the reader only: a program given AT_SPI_BUS_ADDRESS stays off the bus.
tree() { AT_SPI_BUS_ADDRESS="$a11y_bus" "$access" tree "TALVO PUZZLE" 2>/dev/null; }
grab_focus() { AT_SPI_BUS_ADDRESS="$a11y_bus" "$access" focus "TALVO PUZZLE" "$1" "$2"; }
# The accessible ROLE NAME's field (3 states, 4 description, 5 relations), its first line.
accessible() {
  tree | awk -F '\t' -v role="$1" -v name="$2" -v f="$3" '$1 == role && $2 == name { print $f; exit }'
}
# Comma list $1 holds item $2.
holds() { [[ ",$1," == *",$2,"* ]]; }
# The menu item NAME shows (its menu is open) and, with a third argument, has the focus.
menu_item_is() {
  tree | awk -F '\t' -v n="$1" -v s="${2:-showing}" \
    '$1 == "menu item" && $2 == n && ("," $3 ",") ~ ("," s ",") { found = 1 } END { exit !found }'
}
# The About box from the menu by keyboard (past 編集 to ヘルプ, up to its last item
# バージョン情報), each key once the menu shows what the one before it opened; about is its window.
about=""
find_about() { about=$(window_titled "バージョン情報"); }
open_about() {
  keys_to "$main" alt+f
  retry 50 menu_item_is "新規作成(N)" || fail "alt+F did not open ファイル"
  xdotool key Right Right || fail "xdotool failed"
  retry 50 menu_item_is "遊び方(H)" || fail "Right did not open ヘルプ"
  xdotool key Up || fail "xdotool failed"
  retry 50 menu_item_is "バージョン情報" focused || fail "Up did not reach バージョン情報"
  xdotool key Return || fail "xdotool failed"
  retry 100 find_about || fail "the About box did not come up"
}

# The role a screen reader is given for the program's window NAME.
has_role() { tree | awk -F '\t' -v r="$1" -v n="$2" '$1 == r && $2 == n && $6 == n { f = 1 } END { exit !f }'; }
# A window of the program with a close box only: a dialog to a screen reader and to the
# window manager, transient for the main window, asking in its Motif hints for no minimise
# and no maximise (functions and decorations both, neither given as "all but"), and fixed
# in size, so that openbox offers neither maximise nor a resize. (openbox offers minimise
# and full screen to every dialog whatever its hints ask, so those are not the program's.)
expect_dialog() {
  local w=$1 title=$2 type flags functions decorations
  retry 100 has_role dialog "$title" || fail "$title is not a dialog to a screen reader"
  [ "$(field "$w" transient-for)" = "$(printf '0x%x' "$main")" ] || fail "$title is not transient for the main window"
  type=$(field "$w" type)
  [[ " $type " == *" _NET_WM_WINDOW_TYPE_DIALOG "* ]] || fail "$title has window type $type"
  read -r flags functions decorations <<<"$(field "$w" motif)"
  [ -n "$decorations" ] && [ $((flags & 0x3)) -eq 3 ] || fail "$title gives no Motif functions and decorations"
  [ $((functions & 0x19)) -eq 0 ] || fail "$title offers minimise or maximise (Motif functions $functions)"
  [ $((decorations & 0x61)) -eq 0 ] || fail "$title asks for a minimise or maximise button (Motif decorations $decorations)"
  no_resize() {
    local allowed
    allowed=" $(field "$w" allowed) "
    [[ "$allowed" == *" _NET_WM_ACTION_CLOSE "* ]] && [[ "$allowed" != *" _NET_WM_ACTION_MAXIMIZE_"* ]] &&
      [[ "$allowed" != *" _NET_WM_ACTION_RESIZE "* ]]
  }
  retry 20 no_resize || fail "openbox offers $title a resize or maximise: $(field "$w" allowed)"
}
# The same, and modal to the window manager.
expect_modal_dialog() {
  local state
  expect_dialog "$1" "$2"
  state=$(field "$1" state)
  [[ " $state " == *" _NET_WM_STATE_MODAL "* ]] || fail "$2 is not modal to the window manager ($state)"
  echo "$label: $2 is a modal dialog transient for the main window, without minimise or maximise"
}
