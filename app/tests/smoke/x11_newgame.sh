#!/bin/bash
# A new game in the real program under a window manager (Xvfb, openbox, the accessibility
# bus), by real keys and clicks:
#   - at start-up 新規作成 is enabled and Ctrl+N opens ゲーム選択, a modal dialog without
#     minimise or maximise; Down, Down and Enter close it and start puzzle 3;
#   - with the goal area filled (a kept game of puzzle 3 one move from the end, brought back
#     by 前回の続きから and finished with Ctrl+Y), Ctrl+N first offers the record-files window,
#     a modal dialog without minimise or maximise, then ゲーム選択; the close box offers it too;
#   - with a record opened from the command line, 新規作成 is disabled while 再生 plays it
#     and enabled once 中止 has ended the replay, and Ctrl+N then opens ゲーム選択.
#   x11_newgame.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=newgame
smoke="$(cd "$(dirname "$0")" && pwd)"
source "$smoke/x11_session.sh" "$@"

item_enabled() { holds "$(accessible "menu item" "$1" 3)" enabled; }
item_disabled() {
  tree | awk -F '\t' -v n="$1" '$1 == "menu item" && $2 == n { f = 1; if (("," $3 ",") ~ /,enabled,/) e = 1 }
                                END { exit !(f && !e) }'
}
status_says() { tree | grep -q $'^label\t'"$1"$'\t'; }
on_bus() { tree | grep -q $'^frame\tタルボパズル\t'; }

# At start-up: 新規作成 enabled, Ctrl+N opens ゲーム選択, Enter starts the puzzle marked.
start_program
find_board
retry 100 on_bus || fail "the program is not on the accessibility bus"
retry 50 item_enabled "新規作成(N)" || fail "新規作成 is not enabled at start-up: $(accessible "menu item" "新規作成(N)" 3)"
echo "newgame: 新規作成 is enabled at start-up"
keys_to "$main" ctrl+n
choice=$(await_window "ゲーム選択") || fail "Ctrl+N did not open ゲーム選択 at start-up"
expect_modal_dialog "$choice" "ゲーム選択"
radio_is() {
  tree | awk -F '\t' -v n="$1" -v s="$2" \
    '$6 == "ゲーム選択" && $1 == "radio button" && $2 == n && ("," $3 ",") ~ ("," s ",") { f = 1 } END { exit !f }'
}
retry 50 radio_is "たるぼ　1" focused || fail "the first puzzle's choice does not have the focus"
keys_to "$choice" Down Down
retry 50 radio_is "たるぼ　3" checked || fail "Down Down did not mark puzzle 3"
keys_to "$choice" Return
retry 100 gone "ゲーム選択" || fail "Enter did not close ゲーム選択"
puzzle3() {
  [[ "$(accessible filler 盤面 4)" == "パズル 3。選択 なし。"* ]] && status_says "パズル 3" && status_says "手数 0"
}
retry 50 puzzle3 || fail "Enter did not start puzzle 3: $(accessible filler 盤面 4)"
shot puzzle3
read -r gx gy gw gh <<<"$(field "$main" geometry)"
"$check" locate "$work/puzzle3.xwd" "$gx" "$gy" "$gw" "$gh" >/dev/null 2>&1 || fail "the board is not painted"
! "$check" expect "$work/puzzle3.xwd" "$(px 0)" "$(py 3)" FF0040 "$(px 3)" "$(py 3)" FF0040 \
  "$(px 4)" "$(py 3)" 0080FF 2>/dev/null || fail "the board still shows puzzle 1"
echo "newgame: Down, Down and Enter closed ゲーム選択 and started puzzle 3"
close_program

# The goal area filled: a kept game one move from the end, brought back and finished.
mkdir -p "$XDG_DATA_HOME/TALVO PUZZLE" || exit 1
cp "$smoke/puzzle3-one-move-to-go.txt" "$XDG_DATA_HOME/TALVO PUZZLE/unfinished-game.txt" || exit 1
start_program
retry 100 on_bus || fail "the program is not on the accessibility bus"
retry 50 item_enabled "前回の続きから(C)" || fail "前回の続きから is not enabled with a game kept"
keys_to "$main" alt+f
retry 50 menu_item_is "前回の続きから(C)" || fail "alt+F did not open ファイル"
xdotool key c || fail "xdotool failed"
retry 50 status_says "手数 76" || fail "前回の続きから did not bring back the game of 76 moves"
keys_to "$main" ctrl+y
retry 50 status_says "手数 77" || fail "Ctrl+Y did not make the last move"
echo "newgame: the kept game came back and Ctrl+Y filled the goal area"
keys_to "$main" ctrl+n
files=$(await_window "Talvo_files") || fail "Ctrl+N did not offer the record-files window with the goal area full"
expect_modal_dialog "$files" "Talvo_files"
keys_to "$files" Escape
retry 100 gone "Talvo_files" || fail "Escape did not close the record-files window"
choice=$(await_window "ゲーム選択") || fail "ゲーム選択 did not follow the record-files window"
keys_to "$choice" Escape
retry 100 gone "ゲーム選択" || fail "Escape did not close ゲーム選択"
echo "newgame: Ctrl+N offered the record-files window, then ゲーム選択"
# The close box offers the record-files window again; closing it ends the program.
"$check" close "$main" || fail "cannot send the close request"
files=$(await_window "Talvo_files") || fail "the close box did not offer the record-files window"
keys_to "$files" Escape
retry 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after the record-files window"
wait "$program_pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "newgame: the close box offered the record-files window, then the program ended with status 0"

# A record opened from the command line and replayed: 新規作成 waits for the replay's end.
start_program "$smoke/puzzle1-click-and-drag.txt"
find_board
retry 100 on_bus || fail "the program is not on the accessibility bus"
replay_ready() { holds "$(accessible "push button" 再生 3)" showing && holds "$(accessible "push button" 再生 3)" enabled; }
retry 50 replay_ready || fail "再生 is not ready for the opened record: $(accessible "push button" 再生 3)"
xdotool mousemove $((cx + 35)) $((cy + 135)) click 1 || fail "xdotool failed"
retry 20 item_disabled "新規作成(N)" || fail "新規作成 is enabled while the replay plays"
echo "newgame: 新規作成 is disabled while the replay plays"
# The replay goes on over the record's empty entries to its end; 中止 ends it sooner.
retry 100 status_says "再生 3 / 3 手" || fail "the replay did not show the record's 3 moves"
shot replayed
"$check" expect "$work/replayed.xwd" "$(px 2)" "$(py 3)" 0080FF "$(px 3)" "$(py 3)" FF0040 \
  "$(px 6)" "$(py 3)" FF0040 || fail "the replay did not show where the record ends"
item_disabled "新規作成(N)" || fail "新規作成 is enabled while the replay goes on"
xdotool mousemove $((cx + 32)) $((cy + 172)) click 1 || fail "xdotool failed"
retry 50 item_enabled "新規作成(N)" || fail "新規作成 is not enabled after 中止 ended the replay"
keys_to "$main" ctrl+n
choice=$(await_window "ゲーム選択") || fail "Ctrl+N did not open ゲーム選択 after the replay"
keys_to "$choice" Escape
retry 100 gone "ゲーム選択" || fail "Escape did not close ゲーム選択"
echo "newgame: after the replay 新規作成 is enabled and Ctrl+N opens ゲーム選択"
close_program
echo "newgame: closed by its close box, exit status 0"
exit 0
