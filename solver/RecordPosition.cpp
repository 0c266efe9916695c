/*
 * Replays a saved game move by move on a fresh PlayedGame and stops at the first entry that does
 * not fit. playRecordFile tells puzzle text from a record line; both ways set up the board and
 * then share playMoves, which has decode turn each entry into a SearchMove. Failures are kept
 * apart in the result: readError for the file, puzzleError for the puzzle text, error for the
 * record or a move.
 */
#include "solver/RecordPosition.h"

#include "model/SilentView.h"
#include "records/PuzzleFile.h"
#include "records/RecordFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

using namespace talvo::model;

namespace talvo::solver {

namespace {

std::string at(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

// The index found is the piece number a SearchMove takes, which stays the same while a turn
// changes the piece's type.
int pieceOfType(const PuzzleState& s, int type) {
  for (int i = 0; i < PIECES; ++i)
    if (s.activePieces[i] == type) return i;
  return -1;
}

// Sets `move` to the move a record entry describes in the game as it stands
// and returns an empty string, or says why the entry is no move of this game.
std::string decode(const PuzzleState& s, int row, int col, int type, int flag, SearchMove& move) {
  if (!isTypeIndex(type) || type == 0) return "type " + std::to_string(type) + " is no piece";
  if (flag == TURN_FLAG) {
    // A turn is recorded under the type it ends in, so the piece in play is looked up by the type
    // before it. The place must already match, as a turn leaves row and column alone.
    const int before = s.rotatePrev[type];
    const int piece = before == 0 ? -1 : pieceOfType(s, before);
    if (piece < 0) return "no piece in play turns into type " + std::to_string(type);
    if (s.positions[before][0] != row || s.positions[before][1] != col)
      return "the turn of type " + std::to_string(before) + " is recorded at " + at(row, col) +
             ", the piece stands at " + at(s.positions[before][0], s.positions[before][1]);
    move = {piece, MoveKind::Turn};
    return {};
  }
  const int piece = pieceOfType(s, type);
  if (piece < 0) return "type " + std::to_string(type) + " is not in play";
  // For a piece at (2, 1), an entry at (3, 1) gives dr 1 and dc 0, and the step kind with that
  // offset is the move; an entry at (4, 1) matches none.
  const int dr = row - s.positions[type][0], dc = col - s.positions[type][1];
  for (const MoveKind kind : MOVE_KINDS_IN_ORDER) {
    const GameMove step{type, kind};
    if (step.isTurn()) continue;
    const StepOffset by = offsetOf(step.kind);
    if (dr == by.rows && dc == by.cols) {
      move = {piece, kind};
      return {};
    }
  }
  return "type " + std::to_string(type) + " stands at " + at(s.positions[type][0], s.positions[type][1]) +
         ", not one cell from " + at(row, col);
}

// The record's moves played from the board's start, up to the end mark or the first move
// slot never written; `out.error` says where they stopped otherwise.
void playMoves(RecordedGame& out, const int (&entries)[MOVE_RECORD_CAPACITY]) {
  out.game = std::make_unique<PlayedGame>(*out.board);
  // Entry 0 holds no move, so the slots start at 1; the bound lets only whole slots be read.
  for (int k = 1; k + ENTRIES_PER_MOVE - 1 < RECORD_LENGTH; k += ENTRIES_PER_MOVE) {
    const int* entry = &entries[k];
    if (entry[0] == END_MARK) {
      out.endMark = true;
      break;
    }
    if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0 && entry[3] == 0) break;
    const int number = (k - 1) / ENTRIES_PER_MOVE + 1;
    SearchMove move{0, MoveKind::Turn};
    std::string why = decode(out.game->state(), entry[0], entry[1], entry[2], entry[3], move);
    if (why.empty() && !out.game->play(move)) why = out.game->failure();
    if (why.empty()) {
      const PuzzleState& now = out.game->state();
      // Compares the game after the move with the entry. For a turn this also checks that the
      // piece now has the recorded type.
      if (now.activePieces[move.piece] != entry[2] || now.positions[entry[2]][0] != entry[0] ||
          now.positions[entry[2]][1] != entry[1])
        why = "the game made another move";
    }
    if (!why.empty()) {
      out.error = "move " + std::to_string(number) + " " + at(entry[0], entry[1]) + " type " +
                  std::to_string(entry[2]) + (entry[3] == TURN_FLAG ? " turn" : " step") + ": " + why;
      return;
    }
    out.moves.push_back(move);
  }
}

RecordedGame playPuzzleGame(const std::string& text, const std::string& fileName) {
  RecordedGame out;
  try {
    const auto game = std::make_unique<PuzzleGame>(parsePuzzleGame(text, fileName));
    out.puzzle = NOT_BUILT_IN;
    out.puzzleFile = game->puzzle;
    // The board must exist before playMoves, which builds the game on it.
    out.board = std::make_unique<SolverBoard>(game->puzzle.pieces);
    playMoves(out, game->entries);
  } catch (const PuzzleFileError& e) {
    out.puzzleError = e;
  }
  return out;
}

}  // namespace

RecordedGame playRecordFile(const std::string& fileName) {
  RecordedGame out;
  auto loaded = std::make_unique<PuzzleState>(0);
  PuzzleState& s = *loaded;
  SilentView view;
  MoveRecord record(s, view);
  try {
    const std::string text = readRecordFileText(fileName);
    if (looksLikePuzzleText(text)) return playPuzzleGame(text, fileName);
    storeRecordLine(s, lineAt(splitLines(text), 0));
  } catch (const RecordError& e) {
    out.readError = e;
    return out;
  }
  // The scan comes after the line is stored in the state and before the acceptance test, which
  // takes both the state and the record.
  record.scanRecord();
  if (!recordAccepted(s, record)) {
    out.error =
        "not a record the game replays (its first number must be a puzzle 1..5, every turn flag 0 or 1)";
    return out;
  }
  out.puzzle = s.moveRecord[0];
  out.board = std::make_unique<SolverBoard>(out.puzzle);
  playMoves(out, s.moveRecord);
  return out;
}

}  // namespace talvo::solver
