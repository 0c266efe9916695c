#include "app/HelpWindow.h"

#include <QPushButton>
#include <QTextBrowser>

#include "app/Language.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

namespace {

// The Japanese and the English part: under Japanese both show, under English the English.
constexpr const char* kJapaneseHelpHtml = R"(
<h3>遊び方</h3>
<p><b>目的</b>　左の部屋の9個の駒を、仕切りの壁にある2マスの出入口から右の部屋へ運び、右の部屋（縦8×横4マス）をすきまなく埋めると完成です。できるだけ少ない手数をめざしましょう。</p>
<p><b>盤の操作</b></p>
<ul>
<li>駒を左クリック：その駒を選びます。選んだ駒は黄色の枠で示されます。</li>
<li>右クリック：選んだ駒を、クリックしたマスの方へ1マス動かします。</li>
<li>駒を左ボタンでドラッグ：となりのマスに入るたびに、駒がそちらへ1マス動きます。</li>
<li>駒を左ダブルクリック：駒を時計回りに90度回します（入る場所があるときだけ）。</li>
<li>動かせないときは駒の枠が一瞬赤くなり、理由が下のステータスバーに出ます。</li>
<li>右の部屋が埋まると、右の部屋が光り、盤の上に「完成！」と手数、最短手数、自己最高が出ます（クリックかキーで消えます）。</li>
<li>ウィンドウを大きくすると、盤もボタンの横いっぱいに大きくなります。</li>
</ul>
<p><b>ボタン</b></p>
<ul>
<li>拡大 / 縮小：盤を大きく（1マス40ピクセル）または元の大きさ（20ピクセル）にします。</li>
<li>画面初期：盤を空にします（完成していれば先に記録の保存をたずねます）。続けて「パズル選択」で始めます。</li>
<li>パズル選択：選んでいるパズルを最初から始めます。</li>
<li>再生 / 中止：開いた記録を1手ずつ見せます / 再生を止めます。</li>
<li>回数：いまのゲームの手数です。</li>
<li>終了：ゲームを終わります（完成していれば先に記録の保存をたずねます）。</li>
<li>時：再生の間隔（1000ミリ秒または1500ミリ秒）を選びます。</li>
</ul>
<p><b>メニュー</b></p>
<ul>
<li>新規作成（Ctrl+N）：パズル1〜5から選んで始めます。各パズルの最短手数と自己最高が並びます。再生中と解答中のほかはいつでも使えます（保存していない途中のゲームは、たずねてから終わります）。</li>
<li>開く（Ctrl+O）：保存した記録ファイルを開きます。「再生」で見られます。</li>
<li>前回の続きから：終わる前に遊んでいた途中のゲームに戻ります（手数と元に戻す・やり直しも）。</li>
<li>最初から（Ctrl+R）：いま遊んでいるパズルを最初からやり直します。</li>
<li>上書き保存（Ctrl+S）：このゲームを最後に保存したファイルへ、たずねずに保存します。まだ保存していないとき、記録を開いたあとや新しいゲームのあとは、名前をたずねます。</li>
<li>名前をつけて保存：記録をファイルに保存します。</li>
<li>印刷 / ページ設定：盤の絵をパズル番号と手数をつけて印刷します / 用紙と向きを選びます。</li>
<li>終了（Ctrl+Q）：ゲームを終わります。途中のゲームは残り、次に「前回の続きから」で戻れます。</li>
<li>遊び方（F1）：この画面です。バージョン情報：プログラムの版です。</li>
<li>元に戻す（Ctrl+Z）/ やり直し（Ctrl+Y）：最後の1手を取り消します / 取り消した手をもう一度指します。</li>
<li>ヒント（H）：いまの局面から解く次の1手を盤の上に矢印（回転は輪）で示し、あと何手かを出します。まず確かめた手順の手を「あと最大 N 手」で示し、最短と分かると「あと N 手（最短）」に改めます。もう一度 H か Enter でその手を指します。解けない局面なら、そう知らせて何手戻せば解けるかを出します。</li>
<li>解答：残りの最短手順を再生の間隔で1手ずつ指して見せます。</li>
<li>解ける局面まで戻す：解けない局面から、解ける局面まで手を戻します。</li>
<li>詰み警告：オンにすると、指した手で解けなくなったときにすぐ知らせ、何手戻せば解けるかを出します。</li>
<li>動きを表示：オンのとき、駒が動く様子を短く見せます。オフにすると駒はすぐに動きます。</li>
<li>ヒントや解答を使ったゲームの記録は、自己最高とは別に数えます。</li>
</ul>
<p><b>キーボード</b></p>
<ul>
<li>矢印キー：選んだ駒を1マス動かします（駒は選んだままです）。スペース：回します。</li>
<li>N または ] / P または [：次の駒 / 前の駒を選びます。Esc：選択やヒントの探索をやめます。</li>
<li>Tab / Shift+Tab：ボタン、盤、回数の間でフォーカスを移します。</li>
</ul>
)";
constexpr const char* kEnglishHelpHtml = R"(<h3>How to play</h3>
<p><b>Goal</b>　Move all nine pieces from the left compartment through the two-cell opening in the dividing wall into the right compartment, and fill it (8 rows by 4 columns) without a gap. Try to do it in as few moves as you can.</p>
<p><b>On the board</b></p>
<ul>
<li>Left click on a piece: picks it. The picked piece has a yellow outline.</li>
<li>Right click: moves the picked piece one cell towards the cell you clicked.</li>
<li>Drag a piece with the left button: it moves one cell each time the pointer enters a neighbouring cell.</li>
<li>Left double click on a piece: turns it a quarter turn clockwise (only where it fits).</li>
<li>When a move is not possible the outline flashes red and the status bar below says why.</li>
<li>When the right compartment is full it flashes, and a banner over the board shows 完成！ (solved) with your moves, the shortest solution and your best (a click or a key closes it).</li>
<li>Make the window larger and the board grows to fill the room beside the buttons.</li>
</ul>
<p><b>Buttons</b></p>
<ul>
<li>拡大 / 縮小 (enlarge / reduce): shows the board at 40 or 20 pixels per cell.</li>
<li>画面初期 (reset): empties the board (a solved game is offered for saving first); then 「パズル選択」 starts a game.</li>
<li>パズル選択 (start): starts the chosen puzzle from the beginning.</li>
<li>再生 / 中止 (replay / stop): shows an opened record move by move / stops the replay.</li>
<li>回数 (moves): the moves of the current game.</li>
<li>終了 (exit): ends the game (a solved game is offered for saving first).</li>
<li>時 (time): the replay interval, 1000 or 1500 milliseconds.</li>
</ul>
<p><b>Menus</b></p>
<ul>
<li>新規作成 (new, Ctrl+N): choose puzzle 1 to 5 and start it; each shows its shortest solution and your best. Available at any time but while a replay or 解答 plays (an unsaved unfinished game ends only when you say so).</li>
<li>開く (open, Ctrl+O): opens a saved record file, to watch with 再生.</li>
<li>前回の続きから (continue): brings back the unfinished game the program was left with, its moves, undo and redo included.</li>
<li>最初から (restart, Ctrl+R): plays the puzzle on the board again from its start.</li>
<li>上書き保存 (save, Ctrl+S): saves to the file this game was last saved to, without asking; before the first save, after opening a record and after a new game it asks for a name.</li>
<li>名前をつけて保存 (save as): saves the record to a file.</li>
<li>印刷 / ページ設定 (print / page setup): prints the board picture with the puzzle number and the moves / chooses the paper and its orientation.</li>
<li>終了 (exit, Ctrl+Q): ends the game; an unfinished game is kept for 前回の続きから.</li>
<li>遊び方 (how to play, F1): this window. バージョン情報 (about): the program's version.</li>
<li>元に戻す (undo, Ctrl+Z) / やり直し (redo, Ctrl+Y): takes back the last move / makes it again.</li>
<li>ヒント (hint, H): shows the next move of a solution from where you are, as an arrow (a ring for a turn) over the piece, and how many moves are left: first the move of a line checked to the goal, with at most how many moves, then, once it is proved, the move of a shortest solution. H again, or Enter, makes that move. A position that can no longer be solved is said to be so, with how many moves to take back.</li>
<li>解答 (solution): plays the rest of a shortest solution, one move per replay interval.</li>
<li>解ける局面まで戻す (back to a solvable position): takes back moves until the position can be solved again.</li>
<li>詰み警告 (lock warning): when on, says at once when a move has left a position that can no longer be solved, with how many moves to take back.</li>
<li>動きを表示 (animate moves): when on, each move is shown sliding for a moment; off, pieces move at once.</li>
<li>A game finished with a hint or the solution counts apart from your best without help.</li>
</ul>
<p><b>Keyboard</b></p>
<ul>
<li>Arrow keys: move the picked piece one cell (it stays picked). Space: turn it.</li>
<li>N or ] / P or [: pick the next / the previous piece. Esc: drop the pick, or stop a hint's search.</li>
<li>Tab / Shift+Tab: move the focus between the buttons, the board and the move counter.</li>
</ul>
)";

// Under English the captions show in English: the English part names them so, not by the
// Japanese caption with its gloss.
const char* const kEnglishCaptions[][2] = {
    {"拡大 / 縮小 (enlarge / reduce)", "Zoom In / Zoom Out"},
    {"画面初期 (reset)", "Reset"},
    {"パズル選択 (start)", "Start Puzzle"},
    {"「パズル選択」", "Start Puzzle"},
    {"再生 / 中止 (replay / stop)", "Replay / Stop"},
    {"回数 (moves)", "Moves"},
    {"終了 (exit)", "Quit"},
    {"時 (time)", "Replay Speed"},
    {"新規作成 (new, Ctrl+N)", "New (Ctrl+N)"},
    {"開く (open)", "Open"},
    {"with 再生", "with Replay"},
    {"上書き保存 (save, Ctrl+S)", "Save (Ctrl+S)"},
    {"名前をつけて保存 (save as)", "Save As"},
    {"印刷 / ページ設定 (print / page setup)", "Print / Page Setup"},
    {"遊び方 (how to play, F1)", "How to Play (F1)"},
    {"バージョン情報 (about)", "About"},
    {"元に戻す (undo, Ctrl+Z) / やり直し (redo, Ctrl+Y)", "Undo (Ctrl+Z) / Redo (Ctrl+Y)"},
    {"ヒント (hint, H)", "Hint (H)"},
    {"解答 (solution)", "Solution"},
    {"解ける局面まで戻す (back to a solvable position)", "Back to Solvable"},
    {"詰み警告 (lock warning)", "Lock Warning"},
    {"最初から (restart, Ctrl+R)", "Restart (Ctrl+R)"},
    {"動きを表示 (animate moves)", "Animate Moves"},
    {"完成！ (solved)", "Solved!"},
};

QString englishHelp() {
  QString text = QString::fromUtf8(kEnglishHelpHtml);
  for (const auto& [japanese, english] : kEnglishCaptions)
    text.replace(QString::fromUtf8(japanese), QString::fromUtf8(english));
  return text;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* mainWindow) : SmallWindow(mainWindow, "HelpWindow", tr("遊び方"), 12) {
  setClientSize(520, 460);
  text = new QTextBrowser(client());
  text->setGeometry(8, 8, 504, 410);
  text->setOpenLinks(false);
  text->setHtml(languageInUse() == UiLanguage::English
                    ? englishHelp()
                    : QString::fromUtf8(kJapaneseHelpHtml) + QStringLiteral("<hr>\n") +
                          QString::fromUtf8(kEnglishHelpHtml));
  //                             name      left top  w   h   caption
  closeButton = makeButton(client(), "Button1", 222, 426, 75, 25, tr("閉じる"));
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  controlsMade();
}

std::string HelpWindow::plainText() const { return text->toPlainText().toStdString(); }

}  // namespace talvo::ui
