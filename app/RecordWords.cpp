/*
 * Turns the error codes of records/ and their arguments into translated sentences. Each error
 * function picks a sentence by the code and fills in the file name, text or numbers the error
 * carries. The puzzle file's message is built in two steps, first what is wrong and then the frame
 * with file and line around it. All the sentences are looked up in the translation context
 * "RecordWords".
 */
#include "app/RecordWords.h"

#include <QCoreApplication>

#include "model/MoveRecord.h"
#include "records/PuzzleFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::ui {

// Two arguments are filled in at once, so that a file name holding %2 is shown as it is.
QString recordErrorText(const RecordError& error) {
  const QString subject = QString::fromStdString(error.shownSubject());
  const QString number = QString::number(error.number());
  // Each case returns, and there is no default: a code without a case here falls through to the
  // error's own what() text below.
  switch (error.code()) {
    case RecordErrorCode::CannotOpen:
      return QCoreApplication::translate("RecordWords", "ファイル %1 は開けません").arg(subject);
    case RecordErrorCode::CannotCreate:
      return QCoreApplication::translate("RecordWords", "ファイル %1 を作成できません").arg(subject);
    case RecordErrorCode::ReadOnly:
      return QCoreApplication::translate("RecordWords", "ファイル %1 は書き込み禁止です").arg(subject);
    case RecordErrorCode::IndexOutOfRange:
      return QCoreApplication::translate("RecordWords", "リストのインデックスが範囲を超えています (%1)")
          .arg(number);
    case RecordErrorCode::NotAnInteger:
      return QCoreApplication::translate("RecordWords", "'%1' は整数ではありません").arg(subject);
    case RecordErrorCode::NotARegularFile:
      return QCoreApplication::translate("RecordWords", "ファイル %1 は通常のファイルではないため開けません")
          .arg(subject);
    case RecordErrorCode::TooLarge:
      return QCoreApplication::translate(
                 "RecordWords", "ファイル %1 は大きすぎるため開けません（記録ファイルは %2 KiB まで）")
          .arg(subject, number);
    case RecordErrorCode::NoNumber:
      return QCoreApplication::translate(
                 "RecordWords", "ファイル %1 の最初の行に数がありません（記録ファイルではありません）")
          .arg(subject);
  }
  return QString::fromUtf8(error.what());
}

QString puzzleFileErrorText(const PuzzleFileError& error) {
  // The lookup gets its text through a parameter, where the translation tools can't see the
  // literal. So each sentence is marked with QT_TRANSLATE_NOOP, whose context must be the same as
  // the one used here.
  const auto words = [](const char* text) { return QCoreApplication::translate("RecordWords", text); };
  // Text from the error goes through visibleText() before it is put into a message, as the file
  // name does at the end.
  const QString text = QString::fromStdString(visibleText(error.text()));
  const QString number = QString::number(error.number());
  const QString other = QString::number(error.other());
  QString what;
  // What number() and other() mean depends on the fault: a piece type, two pieces, or a row and a
  // column. A fault without a case would leave `what` empty, and the message would then end after
  // the line number.
  switch (error.fault()) {
    case PuzzleFault::NotAPuzzleFile:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "パズルファイルではありません（「%1」）")).arg(text);
      break;
    case PuzzleFault::NewerVersion:
      what =
          words(QT_TRANSLATE_NOOP("RecordWords", "この版では読めないパズルファイルです（「%1」）")).arg(text);
      break;
    case PuzzleFault::BadLine:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "行の形が正しくありません（「%1」）")).arg(text);
      break;
    case PuzzleFault::BadNumber:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "「%1」は範囲内の数ではありません")).arg(text);
      break;
    case PuzzleFault::NotUtf8:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "名前が UTF-8 の文字列ではありません"));
      break;
    case PuzzleFault::RepeatedLine:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "%1 の行が二つあります")).arg(text);
      break;
    case PuzzleFault::TenthPiece:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "10 個目の駒があります（駒は 9 個です）"));
      break;
    case PuzzleFault::TypeOutOfRange:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "駒の種類 %1 は 1 から 36 の外です")).arg(number);
      break;
    case PuzzleFault::SameFamily:
      // Both numbers go in with one call; with number 5 and other 12 it reads 駒 5 は駒 12 と….
      what =
          words(QT_TRANSLATE_NOOP("RecordWords", "駒 %1 は駒 %2 と同じ形の向き違いです")).arg(number, other);
      break;
    case PuzzleFault::OutsideCompartment:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "駒 %1 が左の区画からはみ出しています")).arg(number);
      break;
    case PuzzleFault::Overlap:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "駒 %1 が駒 %2 と重なっています")).arg(number, other);
      break;
    case PuzzleFault::Gap:
      // Here the pair is a place on the board: number is the row, other the column.
      what = words(QT_TRANSLATE_NOOP("RecordWords", "行 %1、列 %2 のマスがどの駒にも埋められていません"))
                 .arg(number, other);
      break;
    case PuzzleFault::MissingLine:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "%1 の行がありません")).arg(text);
      break;
    case PuzzleFault::BadRecord:
      what = words(QT_TRANSLATE_NOOP("RecordWords", "記録の行が正しくありません"));
      break;
  }
  return words(QT_TRANSLATE_NOOP("RecordWords", "ファイル %1 の %2 行目: %3"))
      .arg(QString::fromStdString(visibleText(error.fileName())), QString::number(error.line()), what);
}

// translate() itself replaces %n with moveCount and picks the plural form where the language has
// one; %1 is left for arg(), which puts in the record's limit. The count is not compared with the
// limit here: that is up to the caller.
QString recordFullNotice(int moveCount) {
  return QCoreApplication::translate(
             "RecordWords",
             "この対局は%n手ですが、記録には最初の%1手だけが残ります。再生しても完成までは進みません。",
             nullptr, moveCount)
      .arg(QString::number(talvo::model::MAX_RECORDED_MOVES));
}

}  // namespace talvo::ui
