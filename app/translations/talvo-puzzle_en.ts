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
        <source>完成しています</source>
        <translation>Already solved</translation>
    </message>
    <message>
        <source>ヒントを探しています…</source>
        <translation>Looking for a hint…</translation>
    </message>
    <message>
        <source>この局面からは解けません</source>
        <translation>This position cannot be solved</translation>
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
    <message numerus="yes">
        <source>ヒント: あと %n 手（最短）</source>
        <translation>
            <numerusform>Hint: %n move left (shortest)</numerusform>
            <numerusform>Hint: %n moves left (shortest)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ヒント: あと最大 %n 手（最短を確認中…）</source>
        <translation>
            <numerusform>Hint: at most %n move left (checking for the shortest…)</numerusform>
            <numerusform>Hint: at most %n moves left (checking for the shortest…)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>解答: あと %n 手</source>
        <translation>
            <numerusform>Solution: %n move left</numerusform>
            <numerusform>Solution: %n moves left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ヒントを探しています… %1 秒（%n 手以上）</source>
        <translation>
            <numerusform>Looking for a hint… %1 s (%n move or more)</numerusform>
            <numerusform>Looking for a hint… %1 s (%n moves or more)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>この局面からは解けません。%n 手戻すと解ける局面です（編集 → 解ける局面まで戻す）</source>
        <translation>
            <numerusform>This position cannot be solved. Taking back %n move reaches a solvable position (Edit → Back to Solvable)</numerusform>
            <numerusform>This position cannot be solved. Taking back %n moves reaches a solvable position (Edit → Back to Solvable)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ヒント: あと最大 %n 手（最短は確認できませんでした）</source>
        <translation>
            <numerusform>Hint: at most %n move left (the shortest could not be confirmed)</numerusform>
            <numerusform>Hint: at most %n moves left (the shortest could not be confirmed)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1：%2 を%3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>この駒を動かします</source>
        <translation>This piece moves</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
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
        <source>記録 パズル %1</source>
        <translation>Record: puzzle %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 手</source>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>再生 %1 / %n 手</source>
        <translation>
            <numerusform>Replay %1 / %n move</numerusform>
            <numerusform>Replay %1 / %n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成 %n手（最短 %1手・自己最高 %2手 新記録）</source>
        <translation>
            <numerusform>Solved in %n move (shortest %1, your best %2, a new best)</numerusform>
            <numerusform>Solved in %n moves (shortest %1, your best %2, a new best)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成 %n手（最短 %1手・自己最高 %2手）</source>
        <translation>
            <numerusform>Solved in %n move (shortest %1, your best %2)</numerusform>
            <numerusform>Solved in %n moves (shortest %1, your best %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>解けない局面</source>
        <translation>No way to the goal</translation>
    </message>
    <message numerus="yes">
        <source>あと %n 手（最短より +%1）</source>
        <translation>
            <numerusform>%n move to go (+%1 over the shortest)</numerusform>
            <numerusform>%n moves to go (+%1 over the shortest)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>あと %n 手</source>
        <translation>
            <numerusform>%n move to go</numerusform>
            <numerusform>%n moves to go</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成 %n手（自己最高 %1手 新記録）</source>
        <translation>
            <numerusform>Solved in %n move (your best %1, a new best)</numerusform>
            <numerusform>Solved in %n moves (your best %1, a new best)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成 %n手（自己最高 %1手）</source>
        <translation>
            <numerusform>Solved in %n move (your best %1)</numerusform>
            <numerusform>Solved in %n moves (your best %1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>TALVO PUZZLE</source>
        <translation>Talvo Puzzle</translation>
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
    <message numerus="yes">
        <source>この対局は%n手ですが、記録には最初の%1手だけが残ります。再生しても完成までは進みません。</source>
        <translation>
            <numerusform>This game has %n move, but the record keeps only the first %1. Its replay does not reach the solution.</numerusform>
            <numerusform>This game has %n moves, but the record keeps only the first %1. Its replay does not reach the solution.</numerusform>
        </translation>
    </message>
    <message>
        <source>パズルファイルではありません（「%1」）</source>
        <translation>it is not a puzzle file (“%1”)</translation>
    </message>
    <message>
        <source>この版では読めないパズルファイルです（「%1」）</source>
        <translation>a puzzle file of a version this program cannot read (“%1”)</translation>
    </message>
    <message>
        <source>行の形が正しくありません（「%1」）</source>
        <translation>the line is not of the right form (“%1”)</translation>
    </message>
    <message>
        <source>「%1」は範囲内の数ではありません</source>
        <translation>“%1” is not a number in range</translation>
    </message>
    <message>
        <source>名前が UTF-8 の文字列ではありません</source>
        <translation>the name is not UTF-8 text</translation>
    </message>
    <message>
        <source>%1 の行が二つあります</source>
        <translation>a second %1 line</translation>
    </message>
    <message>
        <source>10 個目の駒があります（駒は 9 個です）</source>
        <translation>a tenth piece (a puzzle has nine)</translation>
    </message>
    <message>
        <source>駒の種類 %1 は 1 から 36 の外です</source>
        <translation>piece type %1 is not 1 to 36</translation>
    </message>
    <message>
        <source>駒 %1 は駒 %2 と同じ形の向き違いです</source>
        <translation>piece %1 is piece %2 turned: one shape twice</translation>
    </message>
    <message>
        <source>駒 %1 が左の区画からはみ出しています</source>
        <translation>piece %1 reaches out of the left compartment</translation>
    </message>
    <message>
        <source>駒 %1 が駒 %2 と重なっています</source>
        <translation>piece %1 overlaps piece %2</translation>
    </message>
    <message>
        <source>行 %1、列 %2 のマスがどの駒にも埋められていません</source>
        <translation>no piece fills the cell at row %1, column %2</translation>
    </message>
    <message>
        <source>%1 の行がありません</source>
        <translation>the %1 line is missing</translation>
    </message>
    <message>
        <source>記録の行が正しくありません</source>
        <translation>the record line is not a record of this puzzle</translation>
    </message>
    <message>
        <source>ファイル %1 の %2 行目: %3</source>
        <translation>The file %1, line %2: %3</translation>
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
        <translation>Talvo Puzzle icon</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>TalvoPuzzle</source>
        <translation>Talvo Puzzle</translation>
    </message>
    <message>
        <source> Ver.1.0.3..3</source>
        <translation>Version 1.0.3</translation>
    </message>
    <message>
        <source>Copyright: TALVO PUZZLE project</source>
        <translation>Copyright © 2017 the Talvo Puzzle project</translation>
    </message>
    <message>
        <source>Comments:2017/10/17/ReBuild</source>
        <translation>Rebuilt on 17 October 2017</translation>
    </message>
    <message>
        <source>License: MIT</source>
        <translation>Licence: the MIT License</translation>
    </message>
</context>
<context>
    <name>talvo::ui::DesignerWindow</name>
    <message>
        <source>パズルを作る</source>
        <translation>Design Puzzle</translation>
    </message>
    <message>
        <source>作る盤</source>
        <translation>Design board</translation>
    </message>
    <message>
        <source>駒の形</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>形 %1</source>
        <translation>Shape %1</translation>
    </message>
    <message>
        <source>回す(&amp;T)</source>
        <translation>&amp;Turn</translation>
    </message>
    <message>
        <source>外す(&amp;M)</source>
        <translation>Re&amp;move</translation>
    </message>
    <message>
        <source>すべて外す(&amp;A)</source>
        <translation>Clear &amp;All</translation>
    </message>
    <message>
        <source>最初の形から(&amp;B)...</source>
        <translation>From &amp;Built-In...</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>解けるか調べる(&amp;C)</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>中止(&amp;P)</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>遊ぶ(&amp;Y)</source>
        <translation>Pla&amp;y</translation>
    </message>
    <message>
        <source>わたしのパズル</source>
        <translation>My puzzle</translation>
    </message>
    <message>
        <source>この種類の駒はありません：%1</source>
        <translation>There is no piece of this type: %1</translation>
    </message>
    <message>
        <source>同じ形の駒が 2 つあります：%1 と %2</source>
        <translation>Two pieces of one shape: %1 and %2</translation>
    </message>
    <message>
        <source>左の部屋からはみ出しています：%1</source>
        <translation>Outside the left compartment: %1</translation>
    </message>
    <message>
        <source>駒が重なっています：%1 と %2</source>
        <translation>Pieces overlap: %1 and %2</translation>
    </message>
    <message>
        <source>右の形を選び、盤のマスをクリックして置きます。9 個で左の部屋をすき間なく埋めます。</source>
        <translation>Choose a shape on the right and click a cell of the board to lay it. Nine pieces fill the left compartment without a gap.</translation>
    </message>
    <message>
        <source>左の部屋は埋まりましたが、駒が %1 個です：9 個で埋めます</source>
        <translation>The left compartment is full, but with %1 pieces: nine must fill it</translation>
    </message>
    <message>
        <source>左の部屋が埋まりました。「解けるか調べる」で確かめられます。</source>
        <translation>The left compartment is full. Check tells whether it can be solved.</translation>
    </message>
    <message>
        <source>調べています…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>詰みがないか調べています…（%1 秒）</source>
        <translation>Looking for a lock… (%1 s)</translation>
    </message>
    <message>
        <source>解けません（詰み）</source>
        <translation>Cannot be solved (locked)</translation>
    </message>
    <message>
        <source>調べるのを中止しました</source>
        <translation>Check stopped</translation>
    </message>
    <message>
        <source>調べられませんでした：%1</source>
        <translation>Could not check: %1</translation>
    </message>
    <message>
        <source>パズルを保存</source>
        <translation>Save Puzzle</translation>
    </message>
    <message>
        <source>パズルを開く</source>
        <translation>Open Puzzle</translation>
    </message>
    <message>
        <source>パズルファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Puzzle files (*.txt)|*.txt|All files|*.*</translation>
    </message>
    <message>
        <source>パズルを保存できませんでした：%1</source>
        <translation>The puzzle could not be saved: %1</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>いまの駒を外して、ほかのパズルに置き換えますか？</source>
        <translation>Take off the pieces laid and put another puzzle in their place?</translation>
    </message>
    <message>
        <source>たるぼ %1</source>
        <translation>Talvo %1</translation>
    </message>
    <message>
        <source>最初の形から</source>
        <translation>From Built-In</translation>
    </message>
    <message>
        <source>元にするパズル:</source>
        <translation>Puzzle to start from:</translation>
    </message>
    <message numerus="yes">
        <source>解けます：最短 %n 手（ファイルに書かれた手数）</source>
        <translation>
            <numerusform>Solvable: shortest %n move (as the file says)</numerusform>
            <numerusform>Solvable: shortest %n moves (as the file says)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>調べています…：%n 手より短い解はありません（%1 秒）</source>
        <translation>
            <numerusform>Checking…: no solution is shorter than %n move (%1 s)</numerusform>
            <numerusform>Checking…: no solution is shorter than %n moves (%1 s)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>解けます：最短 %n 手</source>
        <translation>
            <numerusform>Solvable: shortest %n move</numerusform>
            <numerusform>Solvable: shortest %n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>調べきれませんでした：解けるとしても %n 手以上かかります</source>
        <translation>
            <numerusform>The check gave up: a solution, if any, takes at least %n move</numerusform>
            <numerusform>The check gave up: a solution, if any, takes at least %n moves</numerusform>
        </translation>
    </message>
    <message>
        <source>あと %1 マス空いています（駒は %2 個、9 個で埋めます）</source>
        <translation>Cells still empty: %1 (pieces laid: %2; nine fill it)</translation>
    </message>
    <message>
        <source>あと %1 マス空いています</source>
        <translation>Cells still empty: %1</translation>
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
    <message>
        <source>目的</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>左の部屋の9個の駒を、仕切りの壁にある2マスの出入口から右の部屋へ運び、右の部屋（縦8×横4マス）をすきまなく埋めると完成です。できるだけ少ない手数をめざしましょう。</source>
        <translation>Move all nine pieces from the left compartment through the two-cell opening in the dividing wall into the right compartment, and fill it (8 rows by 4 columns) without a gap. Try to do it in as few moves as you can.</translation>
    </message>
    <message>
        <source>盤の操作</source>
        <translation>On the board</translation>
    </message>
    <message>
        <source>駒を左クリック：その駒を選びます。選んだ駒は黄色の枠で示されます。</source>
        <translation>Left click on a piece: picks it. The picked piece has a yellow outline.</translation>
    </message>
    <message>
        <source>右クリック：選んだ駒を、クリックしたマスの方へ1マス動かします。</source>
        <translation>Right click: moves the picked piece one cell towards the cell you clicked.</translation>
    </message>
    <message>
        <source>駒を左ボタンでドラッグ：となりのマスに入るたびに、駒がそちらへ1マス動きます。</source>
        <translation>Drag a piece with the left button: it moves one cell each time the pointer enters a neighbouring cell.</translation>
    </message>
    <message>
        <source>駒を左ダブルクリック：駒を時計回りに90度回します（入る場所があるときだけ）。</source>
        <translation>Left double click on a piece: turns it a quarter turn clockwise (only where it fits).</translation>
    </message>
    <message>
        <source>動かせないときは駒の枠が一瞬赤くなり、理由が下のステータスバーに出ます。</source>
        <translation>When a move is not possible the outline flashes red and the status bar below says why.</translation>
    </message>
    <message>
        <source>右の部屋が埋まると、右の部屋が光り、盤の上に「完成！」と手数、最短手数、自己最高が出ます（クリックかキーで消えます）。</source>
        <translation>When the right compartment is full it flashes, and a banner over the board says Solved! with your moves, the shortest solution and your best (a click or a key closes it).</translation>
    </message>
    <message>
        <source>ウィンドウを大きくすると、盤もボタンの横いっぱいに大きくなります。</source>
        <translation>Make the window larger and the board grows to fill the room beside the buttons.</translation>
    </message>
    <message>
        <source>ボタン</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>盤を大きく（1マス40ピクセル）または元の大きさ（20ピクセル）にします。</source>
        <translation>shows the board enlarged, at 40 pixels a cell, or reduced to its usual 20.</translation>
    </message>
    <message>
        <source>盤を空にします（完成していれば先に記録の保存をたずねます）。続けて「パズル選択」で始めます。</source>
        <translation>empties the board, a reset before the next game (a solved game is offered for saving first); then Start Puzzle starts a game.</translation>
    </message>
    <message>
        <source>選んでいるパズルを最初から始めます。</source>
        <translation>starts the chosen puzzle from the beginning.</translation>
    </message>
    <message>
        <source>開いた記録を1手ずつ見せます / 再生を止めます。</source>
        <translation>replays an opened record move by move / stops the replay.</translation>
    </message>
    <message>
        <source>ゲームを終わります（完成していれば先に記録の保存をたずねます）。</source>
        <translation>ends the game and exits (a solved game is offered for saving first).</translation>
    </message>
    <message>
        <source>再生の間隔（1000ミリ秒または1500ミリ秒）を選びます。</source>
        <translation>chooses the replay interval, 1000 or 1500 milliseconds a move.</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Menus</translation>
    </message>
    <message>
        <source>パズル1〜5から選んで始めます。各パズルの最短手数と自己最高が並びます。再生中と解答中のほかはいつでも使えます（保存していない途中のゲームは、たずねてから終わります）。</source>
        <translation>choose puzzle 1 to 5 and start a new game; each shows its shortest solution and your best. Available at any time but while a replay or the solution plays (an unsaved unfinished game ends only when you say so).</translation>
    </message>
    <message>
        <source>終わる前に遊んでいた途中のゲームに戻ります（手数と元に戻す・やり直しも）。</source>
        <translation>brings back the unfinished game the program was left with, its moves, undo and redo included.</translation>
    </message>
    <message>
        <source>いま遊んでいるパズルを最初からやり直します。</source>
        <translation>plays the puzzle on the board again from its start.</translation>
    </message>
    <message>
        <source>このゲームを最後に保存したファイルへ、たずねずに保存します。まだ保存していないとき、記録を開いたあとや新しいゲームのあとは、名前をたずねます。</source>
        <translation>saves to the file this game was last saved to, without asking; before the first save, after opening a record and after a new game it asks for a name.</translation>
    </message>
    <message>
        <source>記録をファイルに保存します。</source>
        <translation>asks for the file to save as, and saves the record there.</translation>
    </message>
    <message>
        <source>盤の絵をパズル番号と手数をつけて印刷します / 用紙と向きを選びます。</source>
        <translation>prints the board picture with the puzzle number and the moves / chooses the page setup: the paper and its orientation.</translation>
    </message>
    <message>
        <source>ゲームを終わります。途中のゲームは残り、次に「前回の続きから」で戻れます。</source>
        <translation>ends the game and exits; an unfinished game is kept for Continue Last Game.</translation>
    </message>
    <message>
        <source>この画面です。</source>
        <translation>this window, on how to play.</translation>
    </message>
    <message>
        <source>プログラムの版です。</source>
        <translation>about the program: its version, copyright and licence.</translation>
    </message>
    <message>
        <source>最後の1手を取り消します / 取り消した手をもう一度指します。</source>
        <translation>takes back the last move (undo) / makes it again (redo).</translation>
    </message>
    <message>
        <source>残りの最短手順を再生の間隔で1手ずつ指して見せます。</source>
        <translation>plays the rest of a shortest solution, one move per replay interval.</translation>
    </message>
    <message>
        <source>解けない局面から、解ける局面まで手を戻します。</source>
        <translation>takes back moves until the position can be solved again.</translation>
    </message>
    <message>
        <source>オンのとき、駒が動く様子を短く見せます。オフにすると駒はすぐに動きます。</source>
        <translation>when on, each move is shown sliding for a moment; off, pieces move at once.</translation>
    </message>
    <message>
        <source>ヒントや解答を使ったゲームの記録は、自己最高とは別に数えます。</source>
        <translation>A game finished with a hint or the solution counts apart from your best without help.</translation>
    </message>
    <message>
        <source>キーボード</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>矢印キー：選んだ駒を1マス動かします（駒は選んだままです）。スペース：回します。</source>
        <translation>Arrow keys: move the picked piece one cell (it stays picked). Space: turn it.</translation>
    </message>
    <message>
        <source>N または ] / P または [：次の駒 / 前の駒を選びます。Esc：選択やヒントの探索をやめます。</source>
        <translation>N or ] / P or [: pick the next / the previous piece. Esc: drop the pick, or stop a hint&apos;s search.</translation>
    </message>
    <message>
        <source>Tab / Shift+Tab：ボタン、盤、回数の間でフォーカスを移します。</source>
        <translation>Tab / Shift+Tab: move the focus between the buttons, the board and the move counter.</translation>
    </message>
    <message>
        <source>遊び方</source>
        <comment>the help&apos;s heading</comment>
        <translation>How to play</translation>
    </message>
    <message>
        <source>いまのゲームの手数です。状態バーの「あと N 手（最短より +K）」は、確かめたゴールまでの手数と、このまま最短で進めると最短より何手多くなるかです（分かりしだい出ます）。</source>
        <translation>the moves of this game. In the status bar, “N moves to go (+K over the shortest)” tells the proven moves to the goal and how many moves over the shortest the game will be if it goes on the shortest way (shown as soon as it is known).</translation>
    </message>
    <message>
        <source>いまのゲーム / 保存した記録を最短手順とくらべ、何手多かったかと、最短から外れた寄り道ごとにその手数と、そこで指せた最短の1手を並べます。行を選ぶと、寄り道の前の局面に戻してその手を矢印で示します（完成したゲームと記録は再生で、途中のゲームは元に戻すで。やり直しで戻れます）。</source>
        <translation>compares this game / a saved record with the shortest: how many moves over it took, and for each detour from a shortest line what it cost and the shortest move there was to make. Choosing a row takes the board to the position before the detour and marks that move with an arrow (a solved game or a record by its replay, an unfinished game by undo; redo brings the moves back).</translation>
    </message>
    <message>
        <source>いまの局面から解く次の1手を、まず動かす駒に印をつけて示し、あと何手かを出します。もう一度 H で向きを矢印（回転は輪）で示し、さらに H でその手を指します（Enter はいつでもその手を指します）。まず確かめた手順の手を「あと最大 N 手」で示し、最短と分かると「あと N 手（最短）」に改めます。解けない局面なら、そう知らせて何手戻せば解けるかを出します。</source>
        <translation>the next move of a solution from this position: first the piece to move is marked, with the moves left; H again shows its way with an arrow (a ring for a turn), and H once more makes the move (Enter makes it at any time). A move of a line already checked comes first as “at most N moves left”, then “N moves left (shortest)” once the shortest is proven. From a position that cannot be solved it says so, and how many moves to take back.</translation>
    </message>
    <message>
        <source>オン（はじめはオン）のとき、指した手で解けなくなるとすぐ状態バーで知らせ、何手戻せば解けるかを出します。状態バーの「戻る」で解ける局面まで戻ります。</source>
        <translation>while on (as at first), a move after which the puzzle can no longer be solved is told at once in the status bar, with how many moves to take back; Back in the status bar takes them back to the last solvable position.</translation>
    </message>
    <message>
        <source>保存した記録ファイルを開きます。「再生」で見られます。パズルファイルならそのパズルを始めます。</source>
        <translation>opens a saved record file, to watch with Replay; a puzzle file starts a game on its puzzle, and a game file of one is ready to replay.</translation>
    </message>
    <message>
        <source>むずかしさ（最短の手数）を選ぶと、最短手数を証明した新しいパズルを探して始めます。探す間も画面は止まらず、「やめる」で取りやめられます。</source>
        <translation>choose a difficulty (the moves of the shortest solution), and a new puzzle whose shortest solution is proved is found and started. The window goes on answering while it searches; Stop ends the search.</translation>
    </message>
    <message>
        <source>今日の日付から決まるパズルを始めます。同じ日ならだれでも同じパズルです。遊んだパズルは「新規作成」の画面の「マイパズル」に、最短手数と自己最高とともに並びます。</source>
        <translation>starts the puzzle of today&apos;s date: on one day everyone gets the same one. The puzzles you have played are listed under My Puzzles in the New window, with their shortest solutions and your bests.</translation>
    </message>
    <message>
        <source>自分のパズルを作ります。右の形を選んで盤のマスをクリックすると置けます。駒はドラッグで動かし、R かスペースで回し、Delete で外します。9 個で左の部屋をすき間なく埋めたら「解けるか調べる」で解けるかと最短手数を確かめ、パズルファイルに保存します。</source>
        <translation>designs a puzzle of your own: choose a shape on the right and click a cell of the board to lay it; drag a piece to move it, R or Space turns it, Delete takes it off. Once nine pieces fill the left compartment without a gap, Check proves whether it can be solved and its shortest solution, and Save writes it as a puzzle file.</translation>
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
        <source>テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|All files|*.*</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*</source>
        <translation>Text files (*.txt;*.rtf)|*.txt;*.rtf|All files|*.*</translation>
    </message>
    <message numerus="yes">
        <source>解答で完成（%n 手）</source>
        <translation>
            <numerusform>Solved by the solution (%n move)</numerusform>
            <numerusform>Solved by the solution (%n moves)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成！ %n 手（最短 %1 手）</source>
        <translation>
            <numerusform>Solved! %n move (shortest %1) </numerusform>
            <numerusform>Solved! %n moves (shortest %1) </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>記録: パズル %1（%n 手）再生できます</source>
        <translation>
            <numerusform>Record: puzzle %1 (%n move), ready to replay</numerusform>
            <numerusform>Record: puzzle %1 (%n moves), ready to replay</numerusform>
        </translation>
    </message>
    <message>
        <source>元に戻しました：%1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>やり直しました：%1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>このゲームを振り返る(&amp;V)</source>
        <translation>Re&amp;view This Game</translation>
    </message>
    <message>
        <source>記録を振り返る(&amp;W)...</source>
        <translation>Revie&amp;w a Saved Game...</translation>
    </message>
    <message>
        <source>パズル探しをやめました</source>
        <translation>The search for a puzzle was stopped</translation>
    </message>
    <message>
        <source>パズルを作れませんでした（%1）</source>
        <translation>No puzzle could be made (%1)</translation>
    </message>
    <message>
        <source>新しいパズルを作る(&amp;G)</source>
        <translation>&amp;Generate Puzzle...</translation>
    </message>
    <message>
        <source>今日のパズル</source>
        <translation>To&amp;day&apos;s Puzzle</translation>
    </message>
    <message>
        <source>新しいパズルを作る</source>
        <translation>Generate Puzzle</translation>
    </message>
    <message>
        <source>むずかしさ（最短の手数）:</source>
        <translation>Difficulty (moves of the shortest solution):</translation>
    </message>
    <message>
        <source>新しいパズルを探しています…</source>
        <translation>Looking for a new puzzle…</translation>
    </message>
    <message>
        <source>今日のパズルを探しています…</source>
        <translation>Looking for today&apos;s puzzle…</translation>
    </message>
    <message>
        <source>パズル「%1」をマイパズルに残せませんでした（%2）</source>
        <translation>The puzzle “%1” could not be kept in My Puzzles (%2)</translation>
    </message>
    <message numerus="yes">
        <source>パズル「%1」（最短 %n 手）を始めました</source>
        <translation>
            <numerusform>Started the puzzle “%1” (shortest %n move)</numerusform>
            <numerusform>Started the puzzle “%1” (shortest %n moves)</numerusform>
        </translation>
    </message>
    <message>
        <source>パズル「%1」を始めました</source>
        <translation>Started the puzzle “%1”</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>パズルを探しています</source>
        <translation>Looking for a Puzzle</translation>
    </message>
    <message numerus="yes">
        <source>記録: %1（%n 手）再生できます</source>
        <translation>
            <numerusform>Record: %1 (%n move), ready to replay</numerusform>
            <numerusform>Record: %1 (%n moves), ready to replay</numerusform>
        </translation>
    </message>
    <message>
        <source>やさしい（79 手まで）</source>
        <translation>Easy (up to 79 moves)</translation>
    </message>
    <message>
        <source>ふつう（80〜85 手）</source>
        <translation>Medium (80 to 85 moves)</translation>
    </message>
    <message>
        <source>むずかしい（86 手以上）</source>
        <translation>Hard (86 moves or more)</translation>
    </message>
    <message>
        <source>パズルを探しています（調べた配置 %1）</source>
        <translation>Looking for a puzzle (starts judged: %1)</translation>
    </message>
    <message>
        <source>パズルを作る(&amp;D)...</source>
        <translation>D&amp;esign Puzzle...</translation>
    </message>
    <message numerus="yes">
        <source>完成！ %n 手</source>
        <translation>
            <numerusform>Solved! %n move </numerusform>
            <numerusform>Solved! %n moves </numerusform>
        </translation>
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
    <message>
        <source>マイパズル</source>
        <translation>My Puzzles</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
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
        <translation>Replay interval</translation>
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
<context>
    <name>talvo::ui::ReviewWindow</name>
    <message>
        <source>振り返り</source>
        <translation>Game Review</translation>
    </message>
    <message>
        <source>寄り道</source>
        <translation>Detours</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>振り返っています…</source>
        <translation>Reviewing…</translation>
    </message>
    <message numerus="yes">
        <source>%n 手、最短 %1 手、+%2</source>
        <translation>
            <numerusform>%n move, shortest %1, +%2</numerusform>
            <numerusform>%n moves, shortest %1, +%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 手、未完成、ゴールまであと %1 手</source>
        <translation>
            <numerusform>%n move, not solved, %1 to the goal</numerusform>
            <numerusform>%n moves, not solved, %1 to the goal</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 手、未完成、%1 手目で詰み</source>
        <translation>
            <numerusform>%n move, not solved, locked at move %1</numerusform>
            <numerusform>%n moves, not solved, locked at move %1</numerusform>
        </translation>
    </message>
    <message>
        <source>振り返りができませんでした（メモリ不足）</source>
        <translation>No review (out of memory)</translation>
    </message>
    <message>
        <source>振り返りができませんでした（%1）</source>
        <translation>No review (%1)</translation>
    </message>
    <message>
        <source>%1 手目</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>%1–%2 手目</source>
        <translation>Moves %1–%2</translation>
    </message>
    <message>
        <source>%1: 詰み</source>
        <translation>%1: locked</translation>
    </message>
    <message>
        <source>%1: +%2</source>
        <translation>%1: +%2</translation>
    </message>
    <message>
        <source>（最短は %1 を%2）</source>
        <translation> (shortest: %1, %2)</translation>
    </message>
</context>
</TS>
