// The position a saved game reached: a record file read as the game reads it,
// its moves played one by one through the game's model.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PuzzleFile.h"
#include "records/RecordText.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

struct RecordedGame {
  std::optional<records::RecordError> readError;        // records/ refused the file or its line
  std::optional<records::PuzzleFileError> puzzleError;  // records/ refused it as a puzzle file
  std::string error;  // else why the record is not played: empty when accepted and every move played
  int puzzle = 0;     // NOT_BUILT_IN for a puzzle file or a game on one
  std::optional<records::PuzzleDescription> puzzleFile;  // that file's puzzle
  std::vector<SearchMove> moves;                         // the record's moves, in the solver's terms
  bool endMark = false;                                  // the record was closed as solved
  std::unique_ptr<SolverBoard> board;
  std::unique_ptr<PlayedGame> game;  // the game after those moves, with their record
};

// Reads the file's first line into a record (readRecordLine, storeRecordLine),
// checks it as the game does before a replay (scanRecord, recordAccepted), then
// plays its moves from the puzzle's start: up to the end mark, or to the first
// move slot never written (a game saved part way). A move holds, for a step,
// the new origin and the type; for a turn, the same origin and the type after it.
// A file that starts as a puzzle file does is read as one (readPuzzleGame): a puzzle file
// gives its start with no moves, a game on one its record's moves from that start.
RecordedGame playRecordFile(const std::string& fileName);

}  // namespace talvo::solver
