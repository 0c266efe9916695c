// The words of the record file's errors and notices: records/ reports codes with their
// arguments, and this is the one place the shell turns them into the interface's language.
#pragma once
#include <QString>

namespace talvo::records {
class RecordError;
}

namespace talvo::ui {

// The message an error of records/ shows, its file name, text or number filled in.
QString recordErrorText(const talvo::records::RecordError& error);

// What the player is told before saving a game of moveCount moves when that is more than
// the record holds.
QString recordFullNotice(int moveCount);

}  // namespace talvo::ui
