<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AccessibleBoard</name>
    <message>
        <source>選ぶ</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>上へ動かす</source>
        <translation>Step up</translation>
    </message>
    <message>
        <source>下へ動かす</source>
        <translation>Step down</translation>
    </message>
    <message>
        <source>左へ動かす</source>
        <translation>Step left</translation>
    </message>
    <message>
        <source>右へ動かす</source>
        <translation>Step right</translation>
    </message>
    <message>
        <source>回転する</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>BoardPrinter</name>
    <message>
        <source>ページ設定</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>用紙(&amp;P):</source>
        <translation>&amp;Paper:</translation>
    </message>
    <message>
        <source>向き:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>縦(&amp;V)</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横(&amp;H)</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>印刷する盤がありません</source>
        <translation>There is no board to print</translation>
    </message>
    <message>
        <source>印刷を始められません</source>
        <translation>Cannot start printing</translation>
    </message>
</context>
<context>
    <name>ErrorGuard</name>
    <message>
        <source>Unknown exception</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>MoveFeedback</name>
    <message>
        <source>回転できません</source>
        <translation>Cannot turn</translation>
    </message>
    <message>
        <source>ふさがっています</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>その方向には動かせません</source>
        <translation>Cannot move that way</translation>
    </message>
    <message>
        <source>この駒は回転しません</source>
        <translation>This piece does not turn</translation>
    </message>
    <message>
        <source>L 字の 3 マス</source>
        <translation>L-shaped three cells</translation>
    </message>
    <message>
        <source>L 字の 4 マス</source>
        <translation>L-shaped four cells</translation>
    </message>
    <message>
        <source>T 字の 4 マス</source>
        <translation>T-shaped four cells</translation>
    </message>
    <message>
        <source>S 字の 4 マス</source>
        <translation>S-shaped four cells</translation>
    </message>
    <message>
        <source>P 字の 5 マス</source>
        <translation>P-shaped five cells</translation>
    </message>
    <message>
        <source>U 字の 5 マス</source>
        <translation>U-shaped five cells</translation>
    </message>
    <message>
        <source>台形の 6 マス</source>
        <translation>trapezoid of six cells</translation>
    </message>
    <message>
        <source>1 マス</source>
        <translation>one cell</translation>
    </message>
    <message>
        <source>横一列の 2 マス</source>
        <translation>two cells across</translation>
    </message>
    <message>
        <source>横一列の 3 マス</source>
        <translation>three cells across</translation>
    </message>
    <message>
        <source>横一列の 4 マス</source>
        <translation>four cells across</translation>
    </message>
    <message>
        <source>縦一列の 2 マス</source>
        <translation>two cells down</translation>
    </message>
    <message>
        <source>縦一列の 3 マス</source>
        <translation>three cells down</translation>
    </message>
    <message>
        <source>縦一列の 4 マス</source>
        <translation>four cells down</translation>
    </message>
    <message>
        <source>正方形の 4 マス</source>
        <translation>square of four cells</translation>
    </message>
    <message>
        <source>横長の 6 マス</source>
        <translation>wide block of six cells</translation>
    </message>
    <message>
        <source>縦長の 6 マス</source>
        <translation>tall block of six cells</translation>
    </message>
    <message>
        <source>%1 マスの駒</source>
        <translation>piece of %1 cells</translation>
    </message>
    <message>
        <source>行 %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>行 %1–%2</source>
        <translation>rows %1–%2</translation>
    </message>
    <message>
        <source>列 %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>列 %1–%2</source>
        <translation>columns %1–%2</translation>
    </message>
    <message>
        <source>%1、%2 %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>右へ</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>左へ</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Turned</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：壁に当たります</source>
        <translation>%1: a wall is in the way</translation>
    </message>
    <message>
        <source>%1：ほかの駒に当たります</source>
        <translation>%1: another piece is in the way</translation>
    </message>
</context>
<context>
    <name>PlayAssist</name>
    <message>
        <source>解ける局面に戻しました</source>
        <translation>Back at a solvable position</translation>
    </message>
    <message>
        <source>ヒント: あと %1 手（最短）</source>
        <translation>Hint: %1 moves left (shortest)</translation>
    </message>
    <message>
        <source>ヒント: あと最大 %1 手（最短を確認中…）</source>
        <translation>Hint: at most %1 moves left (checking for the shortest…)</translation>
    </message>
    <message>
        <source>解答: あと %1 手</source>
        <translation>Solution: %1 moves left</translation>
    </message>
    <message>
        <source>完成しています</source>
        <translation>Already solved</translation>
    </message>
    <message>
        <source>ヒントを探しています…</source>
        <translation>Looking for a hint…</translation>
    </message>
    <message>
        <source>ヒントを探しています… %1 秒（%2 手以上）</source>
        <translation>Looking for a hint… %1 s (%2 moves or more)</translation>
    </message>
    <message>
        <source>この局面からは解けません</source>
        <translation>This position cannot be solved</translation>
    </message>
    <message>
        <source>この局面からは解けません。%1 手戻すと解ける局面です（編集 → 解ける局面まで戻す）</source>
        <translation>This position cannot be solved. Taking back %1 moves reaches a solvable position (Edit → Back to Solvable)</translation>
    </message>
    <message>
        <source>ヒント: あと最大 %1 手（最短は確認できませんでした）</source>
        <translation>Hint: at most %1 moves left (the shortest could not be confirmed)</translation>
    </message>
    <message>
        <source>ヒントを見つけられませんでした（時間切れ）</source>
        <translation>No hint found (out of time)</translation>
    </message>
    <message>
        <source>ヒントを見つけられませんでした（メモリ不足）</source>
        <translation>No hint found (out of memory)</translation>
    </message>
    <message>
        <source>解答を止めました</source>
        <translation>Solution stopped</translation>
    </message>
    <message>
        <source>ヒントを探しています… %1 秒</source>
        <translation>Looking for a hint… %1 s</translation>
    </message>
    <message>
        <source>%1：%2 を%3</source>
        <translation>%1: %2, %3</translation>
    </message>
</context>
<context>
    <name>PlayStatus</name>
    <message>
        <source>選択 なし</source>
        <translation>Picked: none</translation>
    </message>
    <message>
        <source>選択 横%1×縦%2</source>
        <translation>Picked: %1 wide × %2 high</translation>
    </message>
    <message>
        <source>ヒント %1 回</source>
        <translation>Hints: %1</translation>
    </message>
    <message>
        <source>パズル %1</source>
        <translation>Puzzle %1</translation>
    </message>
    <message>
        <source>手数 %1</source>
        <translation>Moves %1</translation>
    </message>
    <message>
        <source>再生 %1 / %2 手</source>
        <translation>Replay %1 / %2 moves</translation>
    </message>
    <message>
        <source>完成 %1手（最短 %2手・自己最高 %3手 新記録）</source>
        <translation>Solved in %1 moves (shortest %2, your best %3, a new best)</translation>
    </message>
    <message>
        <source>完成 %1手（最短 %2手・自己最高 %3手）</source>
        <translation>Solved in %1 moves (shortest %2, your best %3)</translation>
    </message>
    <message>
        <source>記録 パズル %1</source>
        <translation>Record: puzzle %1</translation>
    </message>
    <message>
        <source>%1 手</source>
        <translation>%1 moves</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>RecordWords</name>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create the file %1</translation>
    </message>
    <message>
        <source>ファイル %1 は書き込み禁止です</source>
        <translation>The file %1 is read-only</translation>
    </message>
    <message>
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not an integer</translation>
    </message>
    <message>
        <source>ファイル %1 は通常のファイルではないため開けません</source>
        <translation>The file %1 cannot be opened: it is not a regular file</translation>
    </message>
    <message>
        <source>ファイル %1 は大きすぎるため開けません（記録ファイルは %2 KiB まで）</source>
        <translation>The file %1 is too large to open (a record file has at most %2 KiB)</translation>
    </message>
    <message>
        <source>ファイル %1 の最初の行に数がありません（記録ファイルではありません）</source>
        <translation>The first line of the file %1 holds no number (it is not a record file)</translation>
    </message>
    <message>
        <source>この対局は%1手ですが、記録には最初の%2手だけが残ります。再生しても完成までは進みません。</source>
        <translation>This game has %1 moves, but the record keeps only the first %2. Its replay does not reach the solution.</translation>
    </message>
</context>
<context>
    <name>talvo::ui::AboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>タルボパズルのアイコン</source>
        <translation>TALVO PUZZLE icon</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>talvo::ui::HelpWindow</name>
    <message>
        <source>遊び方</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>talvo::ui::MainWindow</name>
    <message>
        <source>（自己最高を保存できませんでした）</source>
        <translation> (your best could not be saved)</translation>
    </message>
    <message>
        <source>タルボパズル</source>
        <translation>Talvo Puzzle</translation>
    </message>
    <message>
        <source>テキストファイルを開く</source>
        <translation>Open Text File</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>&amp;Zoom In</translation>
    </message>
    <message>
        <source>画面初期</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>パズル選択</source>
        <translation>Start &amp;Puzzle</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Repla&amp;y</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>時</source>
        <translation>Replay
&amp;Speed…</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>ページ設定(&amp;R)...</source>
        <translation>Page Set&amp;up...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>解答(&amp;S)</source>
        <translation>&amp;Solution</translation>
    </message>
    <message>
        <source>解ける局面まで戻す(&amp;B)</source>
        <translation>&amp;Back to Solvable</translation>
    </message>
    <message>
        <source>詰み警告</source>
        <translation>Lock Warning</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>遊び方(&amp;H)</source>
        <translation>&amp;How to Play</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>（ヒントあり）</source>
        <translation> (with help)</translation>
    </message>
    <message>
        <source>自己最高の記録を保存できませんでした。設定ファイル %1 に書き込めません。</source>
        <translation>Your best could not be saved: the settings file %1 cannot be written.</translation>
    </message>
    <message>
        <source>タルボパズル&#x3000;パズル %1&#x3000;手数 %2</source>
        <translation>Talvo Puzzle - Puzzle %1 - Moves %2</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>&amp;Zoom Out</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>パズル %1。</source>
        <translation>Puzzle %1. </translation>
    </message>
    <message>
        <source>選択 なし。</source>
        <translation>Picked: none. </translation>
    </message>
    <message>
        <source>選択 %1。</source>
        <translation>Picked: %1. </translation>
    </message>
    <message>
        <source>前回の続きから(&amp;C)</source>
        <translation>&amp;Continue Last Game</translation>
    </message>
    <message>
        <source>このゲームをやめて新しいゲームを始めますか？</source>
        <translation>Quit this game and start a new one?</translation>
    </message>
    <message>
        <source>このゲームをやめて前回の続きを始めますか？</source>
        <translation>Quit this game and continue the last one?</translation>
    </message>
    <message>
        <source>前回のゲームを戻せませんでした</source>
        <translation>The last game could not be brought back</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>記録: パズル %1（%2 手）再生できます</source>
        <translation>Record: puzzle %1 (%2 moves), ready to replay</translation>
    </message>
    <message>
        <source>完成！ %1 手（最短 %2 手）</source>
        <translation>Solved! %1 moves (shortest %2) </translation>
    </message>
    <message>
        <source>新記録</source>
        <translation>New best!</translation>
    </message>
    <message>
        <source>自己最高 %1 手</source>
        <translation>Best %1</translation>
    </message>
    <message>
        <source>このゲームの続きを残せませんでした（%1）</source>
        <translation>This game could not be kept to continue later (%1)</translation>
    </message>
    <message>
        <source>このゲームの続きを残せません（%1）</source>
        <translation>This game cannot be kept to continue later (%1)</translation>
    </message>
    <message>
        <source>パズル %1、%2 手（%3）</source>
        <translation>Puzzle %1, move count %2 (%3)</translation>
    </message>
    <message>
        <source>戻せないゲーム %1（%2）</source>
        <translation>Game that cannot be brought back: %1 (%2)</translation>
    </message>
    <message>
        <source>前回の続きから</source>
        <translation>Continue Last Game</translation>
    </message>
    <message>
        <source>続けるゲーム:</source>
        <translation>Game to continue:</translation>
    </message>
    <message>
        <source>前回のゲームを読めませんでした（%1）</source>
        <translation>The last game could not be read (%1)</translation>
    </message>
    <message>
        <source>そのゲームはほかのウィンドウで続けられています</source>
        <translation>That game is being played in another window</translation>
    </message>
    <message>
        <source>前回のゲームを戻せませんでした。そのファイルを %1 に移しました。</source>
        <translation>The last game could not be brought back. Its file was moved to %1.</translation>
    </message>
    <message>
        <source>最初から(&amp;T)</source>
        <translation>Res&amp;tart</translation>
    </message>
    <message>
        <source>解答で完成（%1 手）</source>
        <translation>Solved by the solution (%1 moves)</translation>
    </message>
    <message>
        <source>このゲームをやめて記録を開きますか？</source>
        <translation>Quit this game and open a record?</translation>
    </message>
    <message>
        <source>続ける</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>前回の続きがあります（パズル %1、%2 手）</source>
        <translation>Your last game is waiting (puzzle %1, move count %2)</translation>
    </message>
    <message>
        <source>前回の続きがあります</source>
        <translation>Your last game is waiting</translation>
    </message>
    <message>
        <source>最初へ</source>
        <translation>To the Start</translation>
    </message>
    <message>
        <source>1 手戻る</source>
        <translation>Step Back</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>1 手進む</source>
        <translation>Step Forward</translation>
    </message>
    <message>
        <source>最後へ</source>
        <translation>To the End</translation>
    </message>
    <message>
        <source> 秒/手</source>
        <translation> s/move</translation>
    </message>
    <message>
        <source>再生の速さ</source>
        <translation>Replay speed</translation>
    </message>
    <message>
        <source>再生の速さ（1 手の秒数）</source>
        <translation>Replay speed (seconds a move)</translation>
    </message>
    <message>
        <source>再生が終わりました</source>
        <translation>The replay is over</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>動きを表示</source>
        <translation>Animate Moves</translation>
    </message>
    <message>
        <source>元に戻しました：%1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>やり直しました：%1</source>
        <translation>Redone: %1</translation>
    </message>
</context>
<context>
    <name>talvo::ui::PuzzleChoiceWindow</name>
    <message>
        <source>ゲーム選択</source>
        <translation>Choose Puzzle</translation>
    </message>
    <message>
        <source>たるぼ&#x3000;1&#x3000;</source>
        <translation>Talvo 1</translation>
    </message>
    <message>
        <source>たるぼ&#x3000;2</source>
        <translation>Talvo 2</translation>
    </message>
    <message>
        <source>たるぼ&#x3000;3</source>
        <translation>Talvo 3</translation>
    </message>
    <message>
        <source>たるぼ&#x3000;4</source>
        <translation>Talvo 4</translation>
    </message>
    <message>
        <source>たるぼ&#x3000;5</source>
        <translation>Talvo 5</translation>
    </message>
    <message>
        <source>OK&amp;&amp;閉じる</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>最高</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>ヒントあり</source>
        <translation>With help</translation>
    </message>
    <message>
        <source>最短: 最少手数の解
最高: あなたの最少手数（ヒントなし）
ヒントあり: ヒントや解答を使ったときの最少手数</source>
        <translation>Shortest: the fewest moves of a solution
Best: your fewest moves without help
With help: your fewest with a hint or the solution</translation>
    </message>
</context>
<context>
    <name>talvo::ui::RecordFilesWindow</name>
    <message>
        <source>Talvo_files</source>
        <translation>Record Files</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>talvo::ui::ReplayIntervalWindow</name>
    <message>
        <source>Timer</source>
        <translation>Replay Interval</translation>
    </message>
    <message>
        <source>再生表示間隔（秒）</source>
        <translation>Replay interval (seconds)</translation>
    </message>
    <message>
        <source>ミリ秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Ok|閉じる</source>
        <translation>&amp;OK</translation>
    </message>
</context>
</TS>
