#!/bin/bash
# The game with the real screen reader: Orca 43 with its debug log, on Xvfb with a window
# manager, a session bus and the accessibility bus, and a puzzle played from the keyboard.
# Orca's log must show speech after each of: a pick (N), a step and a refusal (the arrows),
# an undo (Ctrl+Z), a hint (H) and the solve (Enter, making the hinted last move).
#   scripts/orca-check.sh [BUILD]     BUILD: the build folder, build/ when not given
# Needs orca (Debian's package) and script(1); exit 77 when it is not installed.
# The log lines it found are printed; the whole log stays in BUILD/orca-check/orca.log.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
smoke=$here/app/tests/smoke
label=orca
command -v orca >/dev/null 2>&1 || { echo "orca: orca not installed (apt-get install orca), skipped"; exit 77; }
for f in talvo-puzzle app/tests/x11check app/tests/a11ycheck; do
  [ -x "$build/$f" ] || { echo "orca: $build/$f not built (make build)" >&2; exit 1; }
done
source "$smoke/x11_session.sh" "$build/talvo-puzzle" "$build/app/tests/x11check" "$build/app/tests/a11ycheck" \
  "$build/orca-check"
log=$work/orca.log

# A game of puzzle 3 one move from the end, kept by an earlier run: brought back below.
mkdir -p "$XDG_DATA_HOME/TALVO PUZZLE" || exit 1
cp "$smoke/puzzle3-one-move-to-go.txt" "$XDG_DATA_HOME/TALVO PUZZLE/unfinished-game.txt" || exit 1

# Orca with the default settings, no speech server (there is no sound card here: what Orca
# says is in its log all the same) and no braille display. Its debug log is written to a
# terminal (script(1)'s), which Python writes line by line, and kept in the log file.
script -q -f -e -c "orca --disable speech --disable braille --debug-file=/dev/tty" "$log" </dev/null \
  >"$work/orca.out" 2>&1 &
script_pid=$!
pids+=($script_pid)
end_orca() {
  local orca_pid
  orca_pid=$(ps -o pid= --ppid "$script_pid" 2>/dev/null)
  [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
  kill -9 "$script_pid" 2>/dev/null
  cleanup
}
trap end_orca EXIT
orca_up() { grep -q "ORCA: Starting registry" "$log" 2>/dev/null; }
retry 300 orca_up || fail "Orca did not start: $(tail -5 "$log")"
echo "orca: Orca $(orca --version) runs"

start_program
on_bus() { tree | grep -q $'^frame\tタルボパズル\t'; }
retry 100 on_bus || fail "the program is not on the accessibility bus"
status_says() { accessible "status bar" "" 2 >/dev/null; tree | grep -q "$1"; }

# What Orca said since line $1 of its log.
said_since() { tail -n +"$(($1 + 1))" "$log" | grep "SPEECH OUTPUT" | grep -v "SPEECH OUTPUT: ''"; }
lines() { wc -l <"$log"; }
# Presses the keys, and waits until Orca says something matching PATTERN; prints it.
heard=""
press_and_hear() {
  local pattern=$1 from
  shift
  from=$(lines)
  keys_to "$main" "$@"
  hears() { heard=$(said_since "$from" | grep -E -- "$pattern"); [ -n "$heard" ]; }
  retry 100 hears
}

# 前回の続きから: the kept game of 76 moves, from the keyboard.
# Alt held a moment: Orca sees each key before the program does, and a quick chord can
# reach the program as its letter alone.
keys_to "$main" --delay 200 alt+f
retry 50 menu_item_is "前回の続きから(C)" || fail "alt+F did not open ファイル"
xdotool key c || fail "xdotool failed"
resumed() { [[ "$(accessible filler 盤面 4)" == "パズル 3。"* ]]; }
retry 100 resumed || fail "前回の続きから did not bring back the kept game: $(accessible filler 盤面 4)"
# The board takes the keyboard: Tab from 拡大 through the buttons to the board.
grab_focus "push button" 拡大 >/dev/null 2>&1
for ((i = 0; i < 6; i++)); do
  press_and_hear "push button|盤面" Tab || fail "Tab was not said: $(said_since 0 | tail -3)"
  [[ "$heard" == *盤面* ]] && break
done
[[ "$heard" == *盤面* ]] || fail "Tab did not reach the board: $(said_since 0 | tail -3)"
echo "orca: the board: $heard"

press_and_hear "マス" n || fail "a pick (N) was not said: $(said_since 0 | tail -3)"
echo "orca: pick: $heard"
# The arrows on each piece in turn (N picks the next) until one step is made and one refused.
steps=0 refused=""
for ((piece = 0; piece < 9; piece++)); do
  if [ $piece -gt 0 ]; then
    press_and_hear "マス.*image" n || fail "N was not said: $(said_since 0 | tail -3)"
  fi
  for key in Up Down Left Right; do
    press_and_hear "へ：|ふさがって|動かせません" "$key" || fail "$key was not said: $(said_since 0 | tail -3)"
    if [[ "$heard" == *"へ："* ]]; then
      steps=$((steps + 1))
      echo "orca: step ($key): $heard"
      break
    elif [ -z "$refused" ]; then
      refused=$heard
      echo "orca: refusal ($key): $heard"
    fi
  done
  [ $steps -gt 0 ] && [ -n "$refused" ] && break
done
[ $steps -gt 0 ] || fail "no step was said"
[ -n "$refused" ] || fail "no refusal was said"
for ((i = 0; i < steps; i++)); do
  press_and_hear "元に戻しました" ctrl+z || fail "an undo (Ctrl+Z) was not said: $(said_since 0 | tail -3)"
  [ $i -eq 0 ] && echo "orca: undo: $heard"
done
press_and_hear "ヒント.*あと 1 手" h || fail "a hint (H) was not said: $(said_since 0 | tail -3)"
echo "orca: hint: $heard"
press_and_hear "完成" Return || fail "the solve was not said: $(said_since 0 | tail -3)"
echo "orca: solve: $heard"

echo "orca: Orca said each event of play"
exit 0
