/*
 * Builds the help page as HTML from static tables and shows it in a text browser with a close
 * button. The tables hold Japanese source texts, grouped as sections, entries and controls; these
 * double as the keys for looking up the English. A Reader turns a source text into one language,
 * controlsOf writes the names and keys in front of an entry, and helpHtml joins everything into a
 * page. The constructor chooses which pages to show, so the language is settled when the window is
 * made.
 */
#include "app/HelpWindow.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>
#include <QTranslator>
#include <vector>

#include "app/Language.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

namespace {

// Lookups go by context and source text together, so this must equal the context written in the
// QT_TRANSLATE_NOOP calls below. If the two differ, the English page shows the Japanese text.
constexpr const char* kContext = "talvo::ui::HelpWindow";
// The help names the controls by the captions the window shows: the same texts, so that a
// caption and its translation are written once.
constexpr const char* kCaptionContext = "talvo::ui::MainWindow";

// A control the help explains: its caption (a text of the main window) and its keys.
struct Control {
  // The untranslated source text, exactly as the main window has it, with accelerator and dots: it
  // is a lookup key, and Reader::caption cleans it for display.
  const char* caption;
  // Stays null for a control without a key; controlsOf then leaves out the brackets.
  const char* keys = nullptr;
};

// One entry: the controls it is about (none for a sentence of its own) and what it says.
struct Entry {
  // Several controls may share one explanation; their names are then joined with a slash, and the
  // text usually uses the same slash to tell them apart.
  std::vector<Control> controls;
  const char* text;
};

// A heading with a bulleted list below it, except for the goal, which is set as a single
// paragraph.
struct Section {
  const char* heading;
  std::vector<Entry> entries;
};

// The help, written in Japanese; its English comes from the translation file as every other
// text does, so a translator finds it beside the captions it names.
const Section& goal() {
  // helpHtml reads just the first entry of this section, so a second one added here would not
  // appear on the page.
  static const Section section{
      QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "目的"),
      {{{},
        QT_TRANSLATE_NOOP(
            "talvo::ui::HelpWindow",
            "左の部屋の9個の駒を、仕切りの壁にある2マスの出入口から右の部屋へ運び、右の部屋（縦8×横4マ"
            "ス）をすきまなく埋めると完成です。できるだけ少ない手数をめざしましょう。")}}};
  return section;
}

// The board: the mouse on the pieces.
const Section& boardSection() {
  // QT_TRANSLATE_NOOP only marks a text for the translation tools and yields the literal
  // unchanged; the translation happens later, in Reader::text. Adjacent literals are joined into
  // one source text, so where a line is broken does not matter, but changing a character makes a
  // new key that needs its own translation.
  static const Section section = {
      QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "盤の操作"),
      {{{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "駒を左クリック：その駒を選びます。選んだ駒は黄色の枠で示されます。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "右クリック：選んだ駒を、クリックしたマスの方へ1マス動かします。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "駒を左ボタンでドラッグ：となりのマスに入るたびに、駒がそちらへ1マス動きます。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "駒を左ダブルクリック：駒を時計回りに90度回します（入る場所があるときだけ）。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "動かせないときは駒の枠が一瞬赤くなり、理由が下のステータスバーに出ます。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "右の部屋が埋まると、右の部屋が光り、盤の上に「完成！」と手数、最短手数、自己最高"
                          "が出ます（クリッ"
                          "クかキーで消えます）。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "ウィンドウを大きくすると、盤もボタンの横いっぱいに大きくなります。")}}};
  return section;
}

// The buttons left of the board.
const Section& buttonsSection() {
  // The innermost braces are one Control each: the first entry has two captions without keys, the
  // third has one. The captions carry the main window's context, the explanations the help's own,
  // matching the two contexts that Reader is asked with.
  static const Section section = {
      QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "ボタン"),
      {{{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "拡大")},
         {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "縮小")}},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "盤を大きく（1マス40ピクセル）または元の大きさ（20ピクセル）にします。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "画面初期")}},
        QT_TRANSLATE_NOOP(
            "talvo::ui::HelpWindow",
            "盤を空にします（完成していれば先に記録の保存をたずねます）。続けて「パズル選択」で始めます。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "パズル選択")}},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "選んでいるパズルを最初から始めます。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "再生")},
         {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "中止")}},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "開いた記録を1手ずつ見せます / 再生を止めます。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "回数")}},
        QT_TRANSLATE_NOOP(
            "talvo::ui::HelpWindow",
            "いまのゲームの手数です。状態バーの「あと N 手（最短より +K）」は、確かめたゴールまでの"
            "手数と、このまま最短で進めると最短より何手多くなるかです（分かりしだい出ます）。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "終了")}},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "ゲームを終わります（完成していれば先に記録の保存をたずねます）。")},
       {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "時")}},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "再生の間隔（1000ミリ秒または1500ミリ秒）を選びます。")}}};
  return section;
}

// The File menu's items.
const std::vector<Entry>& fileMenuEntries() {
  // The second string in a control's braces is its shortcut as shown to the player. It is plain
  // text here and is not read from the menu, so it has to be changed together with the shortcut
  // itself.
  static const std::vector<Entry> entries{
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "新規作成(&N)"), "Ctrl+N"}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "パズル1〜5から選んで始めます。各パズルの最短手数と自己最高が並びます。再生中と解答中のほかはい"
           "つでも使えます（保存していない途中のゲームは、たずねてから終わります）。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "開く(&O)..."), "Ctrl+O"}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "保存した記録ファイルを開きます。「再生」で見られます。パズルファイルならそのパズ"
                         "ルを始めます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "前回の続きから(&C)")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "終わる前に遊んでいた途中のゲームに戻ります（手数と元に戻す・やり直しも）。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "最初から(&T)"), "Ctrl+R"}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "いま遊んでいるパズルを最初からやり直します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "新しいパズルを作る(&G)")}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "むずかしさ（最短の手数）を選ぶと、最短手数を証明した新しいパズルを探して始めます。探す"
           "間も画面は止まらず、「やめる」で取りやめられます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "今日のパズル")}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "今日の日付から決まるパズルを始めます。同じ日ならだれでも同じパズルです。遊んだパズルは"
           "「新規作成」の画面の「マイパズル」に、最短手数と自己最高とともに並びます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "上書き保存(&S)"), "Ctrl+S"}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "このゲームを最後に保存したファイルへ、たずねずに保存します。まだ保存していないとき、記録を開い"
           "たあとや新しいゲームのあとは、名前をたずねます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "名前をつけて保存(&A)...")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "記録をファイルに保存します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "このゲームを振り返る(&V)")},
        {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "記録を振り返る(&W)...")}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "いまのゲーム / 保存した記録を最短手順とくらべ、何手多かったかと、最短から外れた寄り道ごとに"
           "その手数と、そこで指せた最短の1手を並べます。行を選ぶと、寄り道の前の局面に戻してその手を"
           "矢印で示します（完成したゲームと記録は再生で、途中のゲームは元に戻すで。やり直しで戻れます）"
           "。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "パズルを作る(&D)...")}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "自分のパズルを作ります。右の形を選んで盤のマスをクリックすると置けます。駒はドラッグで動かし、R"
           " "
           "かスペースで回し、Delete で外します。9 個で左の部屋をすき間なく埋めたら「解けるか調べる」で解け"
           "るかと最短手数を確かめ、パズルファイルに保存します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "印刷(&P)...")},
        {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "ページ設定(&R)...")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "盤の絵をパズル番号と手数をつけて印刷します / 用紙と向きを選びます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "終了(&X)"), "Ctrl+Q"}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "ゲームを終わります。途中のゲームは残り、次に「前回の続きから」で戻れます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "遊び方(&H)"), "F1"}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "この画面です。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "バージョン情報")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "プログラムの版です。")},
  };
  return entries;
}

// The Edit and Help menus' items, and what holds for all of them.
const std::vector<Entry>& otherMenuEntries() {
  // The last entry has no controls and so appears as a bare sentence. It closes the menu list
  // because menuSection puts these entries after those of the File menu.
  static const std::vector<Entry> entries{
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "元に戻す(&U)"), "Ctrl+Z"},
        {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "やり直し(&R)"), "Ctrl+Y"}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "最後の1手を取り消します / 取り消した手をもう一度指します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "ヒント(&H)"), "H"}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "いまの局面から解く次の1手を、まず動かす駒に印をつけて示し、あと何手かを出します。もう一度 H "
           "で向きを矢印（回転は輪）で示し、さらに H でその手を指します（Enter はいつでもその手を指しま"
           "す）。まず確かめた手順の手を「あと最大 N 手」で示し、最短と分かると「あと N 手（最短）」に改め"
           "ます。解けない局面なら、そう知らせて何手戻せば解けるかを出します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "解答(&S)")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "残りの最短手順を再生の間隔で1手ずつ指して見せます。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "解ける局面まで戻す(&B)")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "解けない局面から、解ける局面まで手を戻します。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "詰み警告")}},
       QT_TRANSLATE_NOOP(
           "talvo::ui::HelpWindow",
           "オン（はじめはオン）のとき、指した手で解けなくなるとすぐ状態バーで知らせ、何手戻せば解けるかを"
           "出します。状態バーの「戻る」で解ける局面まで戻ります。")},
      {{{QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "動きを表示")}},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "オンのとき、駒が動く様子を短く見せます。オフにすると駒はすぐに動きます。")},
      {{},
       QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                         "ヒントや解答を使ったゲームの記録は、自己最高とは別に数えます。")}};
  return entries;
}

const Section& menuSection() {
  // The lambda runs once, on the first call: it copies the File entries into the section and
  // appends the others, so the page shows both tables under a single heading.
  static const Section section = [] {
    Section s{QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "メニュー"), fileMenuEntries()};
    s.entries.insert(s.entries.end(), otherMenuEntries().begin(), otherMenuEntries().end());
    return s;
  }();
  return section;
}

// The keys.
const Section& keysSection() {
  // These entries name their keys within the sentence, so they have no controls and get no prefix.
  // The key names are therefore part of the text that is translated.
  static const Section section = {
      QT_TRANSLATE_NOOP("talvo::ui::HelpWindow", "キーボード"),
      {{{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "矢印キー：選んだ駒を1マス動かします（駒は選んだままです）。スペース：回します。")},
       {{},
        QT_TRANSLATE_NOOP(
            "talvo::ui::HelpWindow",
            "N または ] / P または [：次の駒 / 前の駒を選びます。Esc：選択やヒントの探索をやめます。")},
       {{},
        QT_TRANSLATE_NOOP("talvo::ui::HelpWindow",
                          "Tab / Shift+Tab：ボタン、盤、回数の間でフォーカスを移します。")}}};
  return section;
}

const std::vector<Section>& sections() {
  // The order here is the order on the page. goal() is left out because helpHtml writes it by
  // itself, above the lists.
  static const std::vector<Section> all{boardSection(), buttonsSection(), menuSection(), keysSection()};
  return all;
}

// The document's title; the window's own title is a caption, in title case.
const struct {
  // The macro yields a source and a comment. The comment is part of the lookup key and tells this
  // text from the window title, which has the same Japanese words; without it the heading could
  // get the title's translation.
  const char* source;
  const char* comment;
} kHeading = QT_TRANSLATE_NOOP3("talvo::ui::HelpWindow", "遊び方", "the help's heading");

// Reads the help in one language: Japanese (the texts as written) or English (from the
// English translation, whichever language the program shows).
class Reader {
 public:
  // When the English file cannot be loaded the reader becomes a Japanese one altogether: english()
  // then answers false as well, so punctuation and brackets stay in step with the texts.
  explicit Reader(bool english) : english_(english) {
    if (english_ && !english_texts_.load(QStringLiteral(":/i18n/talvo-puzzle_en.qm"))) english_ = false;
  }
  QString text(const char* context, const char* source, const char* comment = nullptr) const {
    if (english_) {
      // An untranslated text comes back empty, and the Japanese source is used in its place; one
      // missing translation does not leave a gap in the page.
      const QString translated = english_texts_.translate(context, source, comment);
      if (!translated.isEmpty()) return translated;
    }
    return QString::fromUtf8(source);
  }
  // A caption as the help names it: no accelerator, no dots, on one line.
  QString caption(const char* source) const {
    // The steps for the Japanese "開く(&O)...": the accelerator goes first, giving "開く...", then the
    // dots, giving "開く". An English "&Open..." has no bracketed part and loses its ampersand and
    // dots, giving "Open".
    QString shown = text(kCaptionContext, source);
    // Matches a bracketed ampersand with one character, such as "(&N)". It has to be removed
    // before the lone ampersands are, or "(N)" would be left standing in the caption.
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
    shown.remove(accelerator);
    shown.remove(QStringLiteral("...")).remove(QChar(0x2026)).remove(QLatin1Char('&'));
    // A caption may be broken over two lines to fit its button; in the help it runs on in one.
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown.trimmed();
  }
  bool english() const { return english_; }

 private:
  bool english_;
  QTranslator english_texts_;
};

// The controls of an entry: "拡大 / 縮小：", "Zoom In / Zoom Out: ". With `gloss` (the English
// beside the Japanese window) each English caption is followed by the Japanese one the
// window shows: "Zoom In (拡大) / Zoom Out (縮小): ".
QString controlsOf(const Entry& entry, const Reader& reader, const Reader* gloss) {
  // An entry without controls gets no prefix at all, not even the colon.
  if (entry.controls.empty()) return {};
  QStringList names;
  for (const Control& control : entry.controls) {
    // Escaped because the name goes into HTML. The caption is cleaned first, while its ampersand
    // is still a single character and not the start of an entity.
    QString name = reader.caption(control.caption).toHtmlEscaped();
    const QString keys = control.keys ? QString::fromLatin1(control.keys) : QString();
    // The three forms, for undo with Ctrl+Z: the Japanese page gives "元に戻す（Ctrl+Z）" with
    // full-width brackets; the glossed English page gives the English name followed by " (元に戻す,
    // Ctrl+Z)"; English alone gives the name and " (Ctrl+Z)". A glossed control without keys still
    // gets its brackets, for the Japanese caption.
    if (!reader.english())
      name += keys.isEmpty() ? QString() : QStringLiteral("（%1）").arg(keys);
    else if (gloss)
      name += QStringLiteral(" (%1%2)").arg(gloss->caption(control.caption).toHtmlEscaped(),
                                            keys.isEmpty() ? QString() : QStringLiteral(", ") + keys);
    else
      name += keys.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(keys);
    names << name;
  }
  // The colon follows the language the reader really uses: full width for Japanese, and a plain
  // one with a space for English.
  return names.join(QStringLiteral(" / ")) + (reader.english() ? QStringLiteral(": ") : QStringLiteral("："));
}

// Makes one complete page in the reader's language. The gloss is only passed on to controlsOf, so
// headings and explanations are not doubled.
QString helpHtml(const Reader& reader, const Reader* gloss) {
  // Every text of the help's own context passes through here except the title, which needs its
  // comment for the lookup.
  const auto text = [&](const char* source) { return reader.text(kContext, source).toHtmlEscaped(); };
  QString html =
      QStringLiteral("<h3>%1</h3>\n").arg(reader.text(kContext, kHeading.source, kHeading.comment));
  // The goal's heading and sentence share one paragraph, separated by a full-width space.
  html +=
      QStringLiteral("<p><b>%1</b>　%2</p>\n").arg(text(goal().heading), text(goal().entries.front().text));
  for (const Section& section : sections()) {
    html += QStringLiteral("<p><b>%1</b></p>\n<ul>\n").arg(text(section.heading));
    // Both values are filled in by a single arg call, so a percent sign with a digit in the first
    // would not be taken for the place of the second.
    for (const Entry& entry : section.entries)
      html += QStringLiteral("<li>%1%2</li>\n").arg(controlsOf(entry, reader, gloss), text(entry.text));
    html += QStringLiteral("</ul>\n");
  }
  return html;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* mainWindow) : SmallWindow(mainWindow, "HelpWindow", tr("遊び方"), 12) {
  setClientSize(520, 460);
  text = new QTextBrowser(client());
  text->setGeometry(8, 8, 504, 410);
  // A click on a link must not make the browser load another page in place of the help.
  text->setOpenLinks(false);
  // Under Japanese the English follows, its captions glossed with the Japanese ones shown.
  const Reader japanese(false), english(true);
  // The browser keeps its own document made from this string, so the readers may end with the
  // constructor. Under English no gloss is passed, because the window's captions are then English
  // already.
  text->setHtml(languageInUse() == UiLanguage::English
                    ? helpHtml(english, nullptr)
                    : helpHtml(japanese, nullptr) + QStringLiteral("<hr>\n") + helpHtml(english, &japanese));
  //                             name      left top  w   h   caption
  closeButton = makeButton(client(), "Button1", 222, 426, 75, 25, tr("閉じる"));
  // Enter presses the default button of a dialog, so it closes the help.
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  controlsMade();
}

// Taken from the browser's document and not from the tables, so the result has no tags and its
// entities are characters again.
std::string HelpWindow::plainText() const { return text->toPlainText().toStdString(); }

}  // namespace talvo::ui
