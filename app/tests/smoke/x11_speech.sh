#!/bin/bash
# What a screen reader hears of play, on a real accessibility bus: a listener registered as a
# screen reader registers (a11ycheck listen) writes each accessible that takes the focus,
# and a kept game of puzzle 3 one move from the end is played from the keyboard. After
# each of a pick (N), a step and a refusal (the arrows), an undo (Ctrl+Z), a redo (Ctrl+Y),
# a hint's piece (H), its way (H again) and the solve (Enter, the hinted last move) exactly
# one object of the board takes the focus, named for what happened, while the keyboard stays on the board.
#   x11_speech.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=speech
source "$(dirname "$0")/x11_session.sh" "$@"
smoke=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$XDG_DATA_HOME/TALVO PUZZLE" || exit 1
cp "$smoke/puzzle3-one-move-to-go.txt" "$XDG_DATA_HOME/TALVO PUZZLE/unfinished-game.txt" || exit 1
start_program
on_bus() { tree | grep -q $'^frame\tタルボパズル\t'; }
retry 100 on_bus || fail "the program is not on the accessibility bus"

heardfile=$work/heard.txt
AT_SPI_BUS_ADDRESS="$a11y_bus" "$access" listen 150 >"$heardfile" 2>"$work/listen.log" &
pids+=($!)
# The listener is on once it hears a focus change.
grab_focus "push button" 終了 >/dev/null 2>&1
listening() { grep -q $'^push button\t終了$' "$heardfile"; }
retry 100 listening || fail "the listener heard nothing: $(cat "$work/listen.log")"

# ファイル by alt+F, asked again on a busy machine where the menu was slow to show.
for attempt in 1 2 3; do
  keys_to "$main" alt+f
  retry 50 menu_item_is "前回の続きから(C)" && break
  [ $attempt -eq 3 ] && fail "alt+F did not open ファイル"
  xdotool key Escape Escape
done
xdotool key c || fail "xdotool failed"
resumed() { [[ "$(accessible filler 盤面 4)" == "パズル 3。"* ]]; }
retry 100 resumed || fail "前回の続きから did not bring back the kept game: $(accessible filler 盤面 4)"
grab_focus filler 盤面 >/dev/null 2>&1
on_board() { [ "$(tail -n 1 "$heardfile")" = $'filler\t盤面' ]; }
retry 50 on_board || fail "the board did not take the focus: $(tail -n 3 "$heardfile")"

# Presses the keys and waits until the board's words or pieces are heard, and a moment more
# for anything else; heard is what came, one line each.
heard=""
press() {
  local pattern=$1 from
  shift
  from=$(wc -l <"$heardfile")
  xdotool key "$@" || fail "xdotool failed"
  came() { heard=$(tail -n +"$((from + 1))" "$heardfile"); [[ "$heard" =~ $pattern ]]; }
  retry 100 came || fail "after $*: heard '$heard', not $pattern"
  sleep 0.3
  heard=$(tail -n +"$((from + 1))" "$heardfile")
  [ "$(grep -c . <<<"$heard")" -eq 1 ] || fail "after $*: heard more than once: $heard"
}

press $'graphic\t.*マス' n
echo "speech: pick: $heard"
steps=0 refused=""
for ((piece = 0; piece < 9 && (steps == 0 || ${#refused} == 0); piece++)); do
  [ $piece -gt 0 ] && press $'graphic\t.*マス' n
  for key in Up Down Left Right; do
    press $'label\t.*(へ：|ふさがって)' "$key"
    if [[ "$heard" == *"へ："* ]]; then
      steps=$((steps + 1))
      echo "speech: step ($key): $heard"
      break
    fi
    [ -z "$refused" ] && refused=$heard && echo "speech: refusal ($key): $heard"
  done
done
[ $steps -gt 0 ] && [ -n "$refused" ] || fail "no step and refusal among the pieces"
press $'label\t元に戻しました：' ctrl+z
echo "speech: undo: $heard"
press $'label\tやり直しました：' ctrl+y
echo "speech: redo: $heard"
for ((i = 1; i < steps; i++)); do press $'label\t元に戻しました：' ctrl+z; done
press $'label\t元に戻しました：' ctrl+z
press $'label\tこの駒を動かします：' h
echo "speech: hint's piece: $heard"
press $'label\tヒント: あと 1 手（最短）：' h
echo "speech: hint: $heard"
press $'label\t.*へ：.*完成！' Return
echo "speech: solve: $heard"
keyboard_on_board() { tree | awk -F '\t' '$1 == "filler" && $2 == "盤面" && ("," $3 ",") ~ /,focused,/ { f = 1 } END { exit !f }'; }
keyboard_on_board || fail "the board lost the keyboard"
echo "speech: each event of play was heard once, and the keyboard stayed on the board"
exit 0
