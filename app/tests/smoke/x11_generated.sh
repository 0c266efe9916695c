#!/bin/bash
# A generated puzzle in the real program under a window manager, by real keys:
#   - ファイル → 新しいパズルを作る, the first difficulty: a puzzle is found and started, and
#     kept among my puzzles in the data folder;
#   - its shortest solution (talvo-solve --puzzle on the kept file) played with the keys
#     (Esc, N to the piece, an arrow or Space) to the goal;
#   - Ctrl+S through the real save dialog writes its game file: the puzzle, record, and the
#     record line of the moves played, starting with 0;
#   - a fresh program opens that file from the command line and replays it to its end;
#   - 新規作成 lists it under マイパズル, with its shortest and the best just played.
#   x11_generated.sh PROGRAM X11CHECK A11YCHECK WORKDIR SOLVER
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=generated
solver=$5
smoke="$(cd "$(dirname "$0")" && pwd)"
source "$smoke/x11_session.sh" "$@"

# The status bar's fields (its messages are painted, not read).
status_says() { tree | grep -q $'^label\t'"$1"$'\t'; }
on_bus() { tree | grep -q $'^frame\tタルボパズル\t'; }
data="$XDG_DATA_HOME/TALVO PUZZLE"

start_program
find_board
retry 100 on_bus || fail "the program is not on the accessibility bus"
keys_to "$main" alt+f g
chooser=$(await_window "新しいパズルを作る") || fail "新しいパズルを作る asked for no difficulty"
keys_to "$chooser" Return
kept() { ls "$data/puzzles/"puzzle-*.txt >/dev/null 2>&1; }
retry 600 kept || fail "no puzzle was found and kept in $data/puzzles"
puzzle=$(ls "$data/puzzles/"puzzle-*.txt | head -n 1)
name=$(sed -n 2p "$puzzle" | tr -d '\r' | sed 's/^name //')
retry 100 status_says "パズル $name" || fail "the status bar does not name the new puzzle $name"
echo "generated: a puzzle was found, started and kept ($name)"

# The solver's line, each move by the keys: the piece's place in the order of play, then
# the step or the turn.
"$solver" --puzzle "$puzzle" --out "$work/solution.txt" >"$work/solver.log" 2>&1 || fail "talvo-solve failed"
declare -a types rows cols
# The type a clockwise quarter turn gives, by type, as the piece catalogue has it (0: none).
turn_next=(0 2 3 4 1 6 7 8 5 10 9 12 11 14 13 0 17 16 19 20 21 18 0 24 25 26 23 28 27 30 31 32 29 34 35 36 33 0)
i=0
while read -r word t r c; do
  [ "$word" = piece ] || continue
  types[i]=$t rows[i]=$r cols[i]=$c
  i=$((i + 1))
done < <(tr -d '\r' <"$puzzle")
[ "$i" -eq 9 ] || fail "the kept puzzle has $i pieces"
read -r -a record < <(sed -n '/^record/{n;p}' "$work/solution.txt" | tr -d '\r')
[ "${record[0]}" = 0 ] || fail "the solver's game file has no record of a puzzle file"
moves=0
for ((at = 1; at + 3 < ${#record[@]}; at += 4)); do
  r=${record[at]} c=${record[at + 1]} t=${record[at + 2]} f=${record[at + 3]}
  slot=-1 key=""
  for ((s = 0; s < 9; s++)); do
    if [ "$f" = 1 ]; then
      # A turn keeps the origin and gives the type after a quarter turn: two pieces may share
      # an origin (a mask whose corner cell is empty), so the type tells them apart.
      [ "${rows[s]}" = "$r" ] && [ "${cols[s]}" = "$c" ] && [ "${turn_next[${types[s]}]}" = "$t" ] &&
        { slot=$s; key=space; }
    elif [ "${types[s]}" = "$t" ]; then
      slot=$s
      if [ "$r" -gt "${rows[s]}" ]; then key=Down; elif [ "$r" -lt "${rows[s]}" ]; then key=Up
      elif [ "$c" -gt "${cols[s]}" ]; then key=Right; else key=Left; fi
    fi
    [ "$slot" -ge 0 ] && break
  done
  [ "$slot" -ge 0 ] || break  # the end mark
  types[slot]=$t rows[slot]=$r cols[slot]=$c
  picks=()
  for ((n = 0; n <= slot; n++)); do picks+=(n); done
  keys_to "$main" Escape "${picks[@]}" "$key"
  moves=$((moves + 1))
done
[ "$moves" -gt 0 ] || fail "the solver's line has no moves"
retry 100 status_says "手数 $moves" || fail "the $moves moves were not all made"
shot solved
"$check" expect "$work/solved.xwd" "$(px 0)" "$(py 0)" 0080FF "$(px 3)" "$(py 7)" 0080FF 2>/dev/null ||
  fail "the left compartment is not empty after the solution"
echo "generated: its shortest solution played with the keys, $moves moves"

# Ctrl+S: the real save dialog, a name typed and Enter.
keys_to "$main" Escape ctrl+s
dialog=""
save_dialog() {
  dialog=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | head -n 1)
  [ -n "$dialog" ]
}
retry 100 save_dialog || fail "no save dialog appeared"
keys_to "$dialog" ctrl+a
xdotool type --delay 10 "$work/game.txt" || fail "xdotool failed"
xdotool key Return || fail "xdotool failed"
retry 100 test -s "$work/game.txt" || fail "the save dialog wrote nothing"
starts_with_puzzle() { head -n 12 "$work/game.txt" | cmp -s - <(head -n 12 "$puzzle"); }
retry 50 starts_with_puzzle || fail "the game file does not start with the puzzle"
[ "$(sed -n '13p' "$work/game.txt" | tr -d '\r')" = record ] || fail "no record line after the puzzle"
sed -n '14p' "$work/game.txt" | grep -q '^0 ' || fail "the record line does not start with 0"
echo "generated: saved as a game file of the puzzle"
# The close box offers the solved game's record files first; closed unsaved.
"$check" close "$main" || fail "cannot send the close request"
files=$(await_window "Talvo_files") || fail "the close box did not offer the record files"
"$check" close "$files" || fail "cannot close the record files"
retry 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after its close box"
wait "$program_pid" || fail "the program exited with status $?"

# A fresh program opens it from the command line and replays it to the end.
start_program "$work/game.txt"
find_board
retry 100 on_bus || fail "the program is not on the accessibility bus"
retry 100 status_says "記録 パズル $name" || fail "the game file was not opened as a record"
# 再生, the third button below the first.
xdotool mousemove $((cx + 35)) $((cy + 135)) click 1 || fail "xdotool failed"
replaying() { tree | grep -q $'^label\t再生 [0-9]* / '"$moves 手"$'\t.*showing'; }
retry 100 replaying || fail "the replay did not start"
retry 1500 eval '! replaying' || fail "the replay did not end"
shot replayed
"$check" expect "$work/replayed.xwd" "$(px 0)" "$(py 0)" 0080FF "$(px 3)" "$(py 7)" 0080FF 2>/dev/null ||
  fail "the left compartment is not empty after the replay"
echo "generated: reopened from the command line and replayed to its end"
close_program

# 新規作成 lists it under マイパズル.
start_program
find_board
retry 100 on_bus || fail "the program is not on the accessibility bus"
keys_to "$main" ctrl+n
choice=$(await_window "ゲーム選択") || fail "Ctrl+N did not open ゲーム選択"
listed() { tree | awk -F '\t' -v m="$moves" '$6 == "ゲーム選択" && $2 == m { n++ } END { exit n < 2 }'; }
retry 50 listed || { tree >"$work/choice-tree.txt"; fail "マイパズル does not list the puzzle with its shortest and best $moves"; }
shot choice
echo "generated: ゲーム選択 lists it under マイパズル with its shortest and best"
keys_to "$choice" Escape
close_program
