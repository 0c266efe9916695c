#include "app/RecordWords.h"

#include <QCoreApplication>

#include "model/MoveRecord.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::ui {

// Two arguments are filled in at once, so that a file name holding %2 is shown as it is.
QString recordErrorText(const RecordError& error) {
  const QString subject = QString::fromStdString(error.shownSubject());
  const QString number = QString::number(error.number());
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

QString recordFullNotice(int moveCount) {
  return QCoreApplication::translate(
             "RecordWords",
             "この対局は%n手ですが、記録には最初の%1手だけが残ります。再生しても完成までは進みません。",
             nullptr, moveCount)
      .arg(QString::number(talvo::model::MAX_RECORDED_MOVES));
}

}  // namespace talvo::ui
