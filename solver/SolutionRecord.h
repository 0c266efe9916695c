// Turns the solver's moves into the game's record by playing them on the game's
// own model: every move is made through its move API (GameMoves), the one the
// gestures are made with, and recorded by MoveRecord::appendMove.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MoveRecord.h"
#include "model/PuzzleState.h"
#include "model/SilentView.h"
#include "records/PuzzleFile.h"
#include "records/RecordText.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

// Loads the catalogue and `board`'s puzzle into s, at display scale 1, then
// moves every piece to where `p` has it.
void setUpPosition(model::PuzzleState& s, const SolverBoard& board, const Position& p);

class PlayedGame {
 public:
  // A game of `board`'s puzzle from position `start` (its start when omitted),
  // with a fresh record: entry 0 the puzzle number, no moves.
  explicit PlayedGame(const SolverBoard& board);
  PlayedGame(const SolverBoard& board, const Position& start);

  // Plays one move through the game's move API. False, with failure() saying
  // why, when the game refuses it or does something else than the solver meant.
  bool play(const SearchMove& move);
  bool playAll(const std::vector<SearchMove>& moves);
  // The game's goal test, as the main window runs it: true when the goal area
  // is full, in which case the end mark now follows the last recorded move.
  bool goalTest();

  const model::PuzzleState& state() const { return *state_; }
  const model::MoveRecord& record() const { return record_; }
  const Position& position() const { return position_; }
  const std::string& failure() const { return failure_; }

 private:
  const SolverBoard& board_;
  std::unique_ptr<model::PuzzleState> state_;
  model::SilentView view_;
  model::MoveRecord record_;
  Position position_;
  std::string failure_;
};

// The most moves a record holds: 151 (the end mark then at entry 605).
constexpr int LONGEST_RECORD = talvo::model::MAX_RECORDED_MOVES;

// The solver's moves that a record's entries describe, found from `board`'s
// start: each entry (origin row, origin column, type after the move, turn flag)
// must be one move of one piece. Stops at the end mark. False, with `error`
// saying which entry, when an entry is no such move.
bool movesOfRecord(const SolverBoard& board, const int* entries, int count, std::vector<SearchMove>& moves,
                   std::string& error);

// Writes the game's record as the game saves it. Returns nullopt on success, else the
// error the save raised.
std::optional<records::RecordError> saveRecord(const PlayedGame& game, const std::string& fileName);
// The same for a game on a puzzle file: its game file, the puzzle's lines before the record.
std::optional<records::RecordError> savePuzzleGameRecord(const records::PuzzleDescription& puzzle,
                                                         const PlayedGame& game, const std::string& fileName);

}  // namespace talvo::solver
