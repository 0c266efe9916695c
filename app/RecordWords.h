// The words of the record file's errors and notices: records/ reports codes with their
// arguments, and this is the one place the shell turns them into the interface's language.
#pragma once
#include <QString>

namespace talvo::records {
class RecordError;
class PuzzleFileError;
}  // namespace talvo::records

namespace talvo::ui {

// The message an error of records/ shows, its file name, text or number filled in.
QString recordErrorText(const talvo::records::RecordError& error);

// The message a damaged puzzle file (or game file of one) shows: the file, the line and
// what is wrong there.
QString puzzleFileErrorText(const talvo::records::PuzzleFileError& error);

// What the player is told before saving a game of moveCount moves when that is more than
// the record holds.
QString recordFullNotice(int moveCount);

}  // namespace talvo::ui
