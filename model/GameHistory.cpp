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

void GameHistory::moveMade(const GameMove& move, const Snapshot& before) {
  undo_.push_back({move, before});
  redo_.clear();
}

void GameHistory::restore(const Snapshot& before) {
  const Position& p = before.position;
  std::memcpy(s_.board, p.board, sizeof p.board);
  std::memcpy(s_.positions, p.positions, sizeof p.positions);
  std::memcpy(s_.activePieces, p.activePieces, sizeof p.activePieces);
  record_.recordEnd = p.recordEnd;
  record_.moveCount = p.moveCount;
  std::copy(before.entries.begin(), before.entries.end(), s_.moveRecord + entriesAfter(p.recordEnd));
}

bool GameHistory::undo() {
  if (undo_.empty()) return false;
  restore(undo_.back().before);
  redo_.push_back(undo_.back());
  undo_.pop_back();
  return true;
}

// The game is as it was before the move, which was made from there once: made again, it
// gives the same board, record and count.
bool GameHistory::redo() {
  if (redo_.empty()) return false;
  const Step step = redo_.back();
  if (moves_.movePicked(step.move) != MoveOutcome::Moved) return false;
  redo_.pop_back();
  undo_.push_back(step);
  return true;
}

std::vector<GameHistory::Position> GameHistory::positionsBefore() const {
  std::vector<Position> out;
  out.reserve(undo_.size());
  for (const Step& step : undo_) out.push_back(step.before.position);
  return out;
}

std::vector<GameMove> GameHistory::moves() const {
  std::vector<GameMove> out;
  out.reserve(undo_.size() + redo_.size());
  for (const Step& step : undo_) out.push_back(step.move);
  for (auto it = redo_.rbegin(); it != redo_.rend(); ++it) out.push_back(it->move);
  return out;
}

void GameHistory::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace talvo::model
