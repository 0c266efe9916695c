/*
 * Puts a message into the interface's language just before it is shown. For English, the wording
 * of records/ is tried first; after that the message is matched against the patterns here and the
 * translation of the one that fits is used. A message nothing fits is returned unchanged.
 */
#include "app/ShownMessage.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "app/Language.h"
#include "records/MessageLanguage.h"

namespace talvo::ui {

namespace {

// As the printer words them; records/ has the English of its own (shared with talvo-solve).
const char* const kPatterns[] = {
    QT_TRANSLATE_NOOP("ShownMessage", "印刷する盤がありません"),
    QT_TRANSLATE_NOOP("ShownMessage", "印刷を始められません"),
    QT_TRANSLATE_NOOP("ShownMessage", "Unknown exception"),
};

// The fixed parts are escaped and each placeholder becomes a group: "A %1 B" matches as "A (.*)
// B", against the whole message.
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
  if (languageInUse() == UiLanguage::English) {
    // The same text coming back means records/ has no English for it, so the patterns get their
    // turn.
    if (std::string english = records::englishMessage(message); english != message) return english;
  }
  const QString text = QString::fromStdString(message);
  for (const char* pattern : kPatterns) {
    const QString source = QString::fromUtf8(pattern);
    const QString translated = QCoreApplication::translate("ShownMessage", pattern);
    if (translated == source) continue;  // the program's own language
    const QRegularExpressionMatch match = matcherOf(source).match(text);
    if (!match.hasMatch()) continue;
    QString shown = translated;
    // Group 0 is the whole match, so filling starts at 1. Captures come in the order of the text,
    // so a pattern must number its placeholders in that order.
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) shown = shown.arg(match.captured(i));
    return shown.toStdString();
  }
  return message;
}

}  // namespace talvo::ui
