<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>PlayAssist</name>
    <message>
        <source>解答を止めました</source>
        <translation>Solution stopped</translation>
    </message>
</context>
<context>
    <name>talvo::ui::MainWindow</name>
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
</context>
</TS>
