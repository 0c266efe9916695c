/*
 * Keeps each move as a step holding the game before and after it, and shifts steps between an undo
 * and a redo stack. The caller takes capture() before the move and passes it to moveMade()
 * afterwards; undo() and redo() then copy one side of the step back into the shared state and
 * record.
 */
#include "model/GameHistory.h"

#include <algorithm>
#include <cstring>

namespace talvo::model {

namespace {

// Where the entries of a move made after recordEnd start. recordEnd is never negative,
// and a loaded record's end mark lies well inside the array; the four stay in it anyway.
int entriesAfter(int recordEnd) {
  return std::clamp(recordEnd + 1, 0, MOVE_RECORD_CAPACITY - ENTRIES_PER_MOVE);
}

}  // namespace

GameHistory::Position GameHistory::positionOf(const PuzzleState& s, const MoveRecord& record) {
  Position p{};
  std::memcpy(p.board, s.board, sizeof p.board);
  std::memcpy(p.positions, s.positions, sizeof p.positions);
  std::memcpy(p.activePieces, s.activePieces, sizeof p.activePieces);
  p.recordEnd = record.recordEnd;
  p.moveCount = record.moveCount;
  return p;
}

GameHistory::Snapshot GameHistory::capture() const {
  Snapshot snap{positionOf(s_, record_), {}};
  const int at = entriesAfter(record_.recordEnd);
  std::copy_n(s_.moveRecord + at, ENTRIES_PER_MOVE, snap.entries.begin());
  return snap;
}

void GameHistory::moveMade(const Snapshot& before) {
  // The index comes from the earlier recordEnd, because the move has by now advanced the current
  // one: with 4 before it, the move's entries are 5 to 8.
  Step step{
      before.position, positionOf(s_, record_), entriesAfter(before.position.recordEnd), before.entries, {}};
  std::copy_n(s_.moveRecord + step.entriesAt, ENTRIES_PER_MOVE, step.entriesAfter.begin());
  undo_.push_back(step);
  // A new move starts another line of play, so steps undone earlier no longer follow from this
  // position.
  redo_.clear();
}

// Occupancy is not put back; GameMoves::liftAndFit rebuilds it before its fit test.
void GameHistory::restore(const Position& p, int entriesAt, const Entries& entries) {
  std::memcpy(s_.board, p.board, sizeof p.board);
  std::memcpy(s_.positions, p.positions, sizeof p.positions);
  std::memcpy(s_.activePieces, p.activePieces, sizeof p.activePieces);
  record_.recordEnd = p.recordEnd;
  record_.moveCount = p.moveCount;
  std::copy(entries.begin(), entries.end(), s_.moveRecord + entriesAt);
}

bool GameHistory::undo() {
  if (undo_.empty()) return false;
  // Copied, since pop_back destroys the element.
  const Step step = undo_.back();
  undo_.pop_back();
  restore(step.before, step.entriesAt, step.entriesBefore);
  redo_.push_back(step);
  return true;
}

bool GameHistory::redo() {
  if (redo_.empty()) return false;
  const Step step = redo_.back();
  redo_.pop_back();
  restore(step.after, step.entriesAt, step.entriesAfter);
  undo_.push_back(step);
  return true;
}

std::vector<GameHistory::Position> GameHistory::positionsBefore() const {
  std::vector<Position> out;
  out.reserve(undo_.size());
  for (const Step& step : undo_) out.push_back(step.before);
  return out;
}

void GameHistory::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace talvo::model
