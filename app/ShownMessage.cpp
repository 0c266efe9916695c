/*
 * Translates messages that already have their arguments filled in. Each known pattern is turned
 * into a regular expression that recovers the arguments, which then go into the pattern's
 * translation. The first pattern that has a translation and matches wins; otherwise the message
 * comes back unchanged.
 */
#include "app/ShownMessage.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace talvo::ui {

namespace {

// As records/ and the printer word them; %1, %2 stand for the parts they fill in.
const char* const kPatterns[] = {
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 は通常のファイルではないため開けません"),
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 は大きすぎるため開けません（記録ファイルは %2 KiB まで）"),
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 の最初の行に数がありません（記録ファイルではありません）"),
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 は開けません"),
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 を作成できません"),
    QT_TRANSLATE_NOOP("ShownMessage", "ファイル %1 は書き込み禁止です"),
    QT_TRANSLATE_NOOP("ShownMessage", "リストのインデックスが範囲を超えています (%1)"),
    QT_TRANSLATE_NOOP("ShownMessage", "'%1' は整数ではありません"),
    QT_TRANSLATE_NOOP(
        "ShownMessage",
        "この対局は%1手ですが、記録には最初の%2手だけが残ります。再生しても完成までは進みません。"),
    QT_TRANSLATE_NOOP("ShownMessage", "印刷する盤がありません"),
    QT_TRANSLATE_NOOP("ShownMessage", "印刷を始められません"),
    QT_TRANSLATE_NOOP("ShownMessage", "Unknown exception"),
};

// "ファイル %1 は開けません" comes to match "ファイル (.*) は開けません" over the whole text. Captures are numbered by
// position, so a source pattern must name %1 before %2. The dot option lets an argument contain
// line breaks.
QRegularExpression matcherOf(const QString& pattern) {
  const QStringList fixed = pattern.split(QRegularExpression(QStringLiteral("%\\d")));
  QStringList escaped;
  for (const QString& part : fixed) escaped << QRegularExpression::escape(part);
  const QString expression = escaped.join(QStringLiteral("(.*)"));
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

std::string shownMessage(const std::string& message) {
  const QString text = QString::fromStdString(message);
  for (const char* pattern : kPatterns) {
    const QString source = QString::fromUtf8(pattern);
    const QString translated = QCoreApplication::translate("ShownMessage", pattern);
    // A pattern without a translation also ends up here, and its message stays in Japanese.
    if (translated == source) continue;  // the program's own language
    const QRegularExpressionMatch match = matcherOf(source).match(text);
    if (!match.hasMatch()) continue;
    QString shown = translated;
    // Each arg() fills the lowest marker left, so %1 gets the first capture and %2 the second,
    // even where the translation swaps their places. A pattern without markers has a last index of
    // 0 and skips the loop.
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) shown = shown.arg(match.captured(i));
    return shown.toStdString();
  }
  return message;
}

}  // namespace talvo::ui
