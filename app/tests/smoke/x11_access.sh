#!/bin/bash
# The program as a screen reader meets it on a real accessibility bus (Xvfb, openbox, a
# session bus and the at-spi bus), driven by real keys and clicks:
#   - the board is named 盤面 and focusable, and its description says the puzzle and follows
#     a pick made with a real click; its pieces are its children, the picked one selected,
#     each named by its shape and place, and a step is said by words of the board that take
#     the focus;
#   - Tab from 拡大 goes through the board and the counter to 時 during a game, Shift+Tab back;
#   - the counter is named 回数, labelled by 回数 and read-only;
#   - the puzzle choices of ゲーム選択 are named after their puzzles;
#   - with each window of the program up, no unnamed picture hides in the tree.
#   x11_access.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=access
source "$(dirname "$0")/x11_session.sh" "$@"

start_program
find_board
on_bus() { tree | grep -q $'^frame\tタルボパズル\t'; }
retry 100 on_bus || fail "the program is not on the accessibility bus"
echo "access: the main window is on the accessibility bus"

# Every unnamed picture-like accessible without children that is hidden in a window that
# shows: what a screen reader lists as clutter. Also fails when the tree is empty.
no_hidden_pictures() {
  tree >"$work/tree.txt"
  grep -q $'^frame\tタルボパズル\t' "$work/tree.txt" || fail "the main window is not in the tree"
  local hidden
  hidden=$(awk -F '\t' '
    { line[NR] = $0; role[NR] = $1; name[NR] = $2; states[NR] = "," $3 ","; win[NR] = $6; kids[NR] = $7 }
    (role[NR] == "frame" || role[NR] == "dialog") && name[NR] == win[NR] && states[NR] ~ /,showing,/ { shown[win[NR]] = 1 }
    END {
      for (i = 1; i <= NR; i++)
        if (shown[win[i]] && name[i] == "" && kids[i] == 0 && states[i] !~ /,showing,/ &&
            role[i] ~ /^(filler|graphic|image|icon|canvas|panel|unknown)$/) print line[i]
    }' "$work/tree.txt")
  [ -z "$hidden" ] || fail "unnamed hidden pictures in $1: $hidden"
  echo "access: no unnamed hidden picture with $1 up ($(wc -l <"$work/tree.txt") accessibles)"
}
no_hidden_pictures "the main window"

# ゲーム選択 (Ctrl+N): each choice named after its puzzle, in order.
keys_to "$main" ctrl+n
choice=$(await_window "ゲーム選択") || fail "Ctrl+N did not open ゲーム選択"
choices() { tree | awk -F '\t' '$6 == "ゲーム選択" && $1 == "radio button" { printf "%s/", $2 }'; }
named() { [ "$(choices)" = "たるぼ　1/たるぼ　2/たるぼ　3/たるぼ　4/たるぼ　5/" ]; }
retry 30 named || fail "the puzzle choices are named $(choices)"
echo "access: the puzzle choices are named $(choices)"
no_hidden_pictures "ゲーム選択"
keys_to "$choice" Escape
retry 100 gone "ゲーム選択" || fail "Escape did not close ゲーム選択"

# The interval window (時), the About box (from the menu) and 遊び方 (F1), each up in turn.
xdotool mousemove $((cx + 23)) $((cy + 372)) click 1 || fail "xdotool failed"
timer=$(await_window "Timer") || fail "the interval window did not come up"
no_hidden_pictures "the interval window"
keys_to "$timer" Escape
retry 100 gone "Timer" || fail "Escape did not close the interval window"

open_about
no_hidden_pictures "the About box"
keys_to "$about" Escape
retry 100 gone "バージョン情報" || fail "Escape did not close the About box"

keys_to "$main" F1
help=$(await_window "遊び方") || fail "F1 did not open 遊び方"
no_hidden_pictures "遊び方"
keys_to "$help" Escape
retry 100 gone "遊び方" || fail "Escape did not close 遊び方"
# The board: named, focusable, described with the puzzle and no pick.
field_of() { accessible "$@"; }
board_states=$(field_of filler 盤面 3)
[ -n "$board_states" ] || fail "no board named 盤面: $(tree | cut -f 1,2 | tr '\t\n' ' /')"
holds "$board_states" focusable || fail "the board is not focusable ($board_states)"
before=$(field_of filler 盤面 4)
[[ "$before" == "パズル 1。選択 なし。"* ]] || fail "the board's description before a pick: $before"

# A real click picks the 4 x 1 piece of row 3: the description says so, and the board has
# the focus.
xdotool mousemove "$(px 0)" "$(py 3)" click 1 || fail "xdotool failed"
picked() {
  [ "$(field_of filler 盤面 4)" = "パズル 1。選択 横一列の 4 マス、行 4 列 1–4。" ] &&
    holds "$(field_of filler 盤面 3)" focused
}
retry 50 picked || fail "the description did not follow the pick: $(field_of filler 盤面 3) $(field_of filler 盤面 4)"
echo "access: a click on a piece changed the board's description to the pick"
# The pieces are the board's children, the picked one selected.
pieces() { tree | awk -F '\t' '$1 == "graphic" && $6 == "タルボパズル" { n++ } END { print n + 0 }'; }
[ "$(pieces)" -eq 9 ] || fail "the board shows $(pieces) pieces, not puzzle 1's 9"
holds "$(field_of graphic "横一列の 4 マス、行 4 列 1–4" 3)" selected ||
  fail "the picked piece is not selected: $(field_of graphic "横一列の 4 マス、行 4 列 1–4" 3)"
# A right click steps it: the piece is named by its new place, and the board says the step
# through the focus.
xdotool mousemove "$(px 5)" "$(py 3)" click 3 || fail "xdotool failed"
moved_piece() { [ -n "$(field_of graphic "横一列の 4 マス、行 4 列 2–5" 3)" ]; }
retry 50 moved_piece || fail "the stepped piece is not named by its new place"
said_step() { holds "$(field_of label "右へ：横一列の 4 マス、行 4 列 2–5" 3)" focused; }
retry 50 said_step || fail "the step was not said: $(tree | awk -F '\t' '$1 == "label"' | cut -f 1-3)"
echo "access: the piece followed the step, and the step was said"

# Tab from 拡大 during the game with a piece picked, and Shift+Tab back.
xdotool mousemove "$(px 1)" "$(py 3)" click 1 || fail "xdotool failed"
repicked() { [ "$(field_of filler 盤面 4)" = "パズル 1。選択 横一列の 4 マス、行 4 列 2–5。" ]; }
retry 50 repicked || fail "the piece was not picked again: $(field_of filler 盤面 4)"
focused() {
  tree | awk -F '\t' '$6 == "タルボパズル" && ("," $3 ",") ~ /,focused,/ { print $2; exit }'
}
grab_focus "push button" 拡大 >/dev/null 2>&1
focus_on() { [ "$(focused)" = "$1" ]; }
retry 30 focus_on 拡大 || fail "拡大 did not take the focus (the focus is on $(focused))"
# Presses KEY until the focus is on LAST, at most 8 times; prints where the focus went.
chain() {
  local key=$1 last=$2 now="" i was
  for ((i = 0; i < 8; i++)); do
    was=$(focused)
    keys_to "$main" "$key"
    moved() { now=$(focused); [ -n "$now" ] && [ "$now" != "$was" ]; }
    retry 30 moved || break
    printf '%s ' "$now"
    [ "$now" = "$last" ] && break
  done
}
forward=$(chain Tab 時)
[ "$forward" = "画面初期 盤面 回数 終了 時 " ] || fail "Tab from 拡大 went: $forward"
backward=$(chain shift+Tab 拡大)
[ "$backward" = "終了 回数 盤面 画面初期 拡大 " ] || fail "Shift+Tab from 時 went: $backward"
echo "access: Tab from 拡大 went $forward, Shift+Tab back"

# The counter: named, labelled by 回数, read-only.
counter_states=$(field_of text 回数 3)
holds "$counter_states" read-only || fail "the counter is not read-only ($counter_states)"
holds "$(field_of text 回数 5)" "labelled-by:回数" || fail "the counter is not labelled by 回数: $(field_of text 回数 5)"
echo "access: the counter is named 回数, labelled by 回数 and read-only"

no_hidden_pictures "every window shown once"

close_program
echo "access: closed by its close box, exit status 0"
exit 0
