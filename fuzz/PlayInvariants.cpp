#include "PlayInvariants.h"

#include <cstring>
#include <sstream>

#include "PieceCatalogue.h"

namespace {

constexpr int ROWS = 11;
constexpr int COLS = 12;
constexpr int RECORDED_MOVES = MoveRecord::RECORDED_MOVES;

bool isPiece(int t) { return t >= 1 && t <= 36; }

// The walls every puzzle shares: the bottom row, the right column and the dividing
// wall with its opening at rows 3 and 4.
bool isWallCell(int r, int c) { return r == 8 || c == 9 || (c == 4 && (r <= 2 || r >= 5)); }

bool isPadding(int r, int c) { return r >= 9 || c >= 10; }

// The smallest type of t's turn family, which names the family.
int familyOf(int t) {
  static const auto table = [] {
    struct Families {
      int of[38];
    } f{};
    for (int type = 0; type < 38; ++type) {
      int smallest = type;
      for (int u = rotateNextTable[type], n = 0; u != 0 && u != type && n < 4; u = rotateNextTable[u], ++n)
        if (u < smallest) smallest = u;
      f.of[type] = smallest;
    }
    return f;
  }();
  return table.of[t];
}

bool isActive(const int (&active)[9], int t) {
  for (int a : active)
    if (a == t) return true;
  return false;
}

class Failure {
 public:
  template <class T>
  Failure& operator<<(const T& v) {
    out_ << v;
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

std::string cellText(int r, int c) {
  return "(" + std::to_string(r) + ", " + std::to_string(c) + ")";
}

}  // namespace

std::string checkCatalogue(const PuzzleState& s) {
  if (std::memcmp(s.shapes, shapeTable, sizeof s.shapes) != 0) return "shapes differ from the catalogue";
  if (std::memcmp(s.rotateNext, rotateNextTable, sizeof s.rotateNext) != 0)
    return "rotateNext differs from the catalogue";
  if (std::memcmp(s.rotatePrev, rotatePrevTable, sizeof s.rotatePrev) != 0)
    return "rotatePrev differs from the catalogue";
  return {};
}

std::string checkBoard(const PuzzleState& s) {
  bool active[38] = {};
  bool family[38] = {};
  for (int i = 0; i < 9; ++i) {
    const int t = s.activePieces[i];
    if (!isPiece(t))
      return (Failure() << "activePieces[" << i << "] = " << t << " is no piece type").str();
    if (family[familyOf(t)]) {
      for (int j = 0; j < i; ++j)
        if (familyOf(s.activePieces[j]) == familyOf(t))
          return (Failure() << "activePieces[" << j << "] = " << s.activePieces[j] << " and [" << i
                            << "] = " << t << " are of one turn family")
              .str();
    }
    family[familyOf(t)] = true;
    active[t] = true;
  }

  int cellsOf[38] = {};
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLS; ++c) {
      const int v = s.board[r][c];
      const bool piece = v >= 1 && v <= 36 && active[v];
      if (piece) ++cellsOf[v];
      if (isPadding(r, c)) {
        if (v != 0) return (Failure() << "board" << cellText(r, c) << " outside the box holds " << v).str();
      } else if (isWallCell(r, c)) {
        if (v != WALL) return (Failure() << "wall cell " << cellText(r, c) << " holds " << v).str();
      } else if (v != 0 && !piece) {
        return (Failure() << "board" << cellText(r, c) << " holds " << v << ", no piece in play").str();
      }
    }
  }

  for (const int t : s.activePieces) {
    const int pr = s.positions[t][0];
    const int pc = s.positions[t][1];
    if (!isGridOrigin(pr, pc))
      return (Failure() << "piece " << t << " has its origin at " << cellText(pr, pc)
                        << ", off rows 0..7 and columns 0..8")
          .str();
    int maskCells = 0;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (shapeTable[t][i][j] == 0) continue;
        ++maskCells;
        if (s.board[pr + i][pc + j] != t)
          return (Failure() << "piece " << t << " at " << cellText(pr, pc) << ": its cell "
                            << cellText(pr + i, pc + j) << " holds " << s.board[pr + i][pc + j])
              .str();
      }
    }
    const int boardCells = cellsOf[t];
    if (boardCells != maskCells)
      return (Failure() << "piece " << t << " at " << cellText(pr, pc) << " has " << maskCells
                        << " cells, but " << boardCells << " cells of board hold " << t)
          .str();
  }
  return {};
}

std::string checkRecordCounters(const PuzzleState& s, const MoveRecord& r, int acceptedMoves,
                                int recordPuzzle) {
  if (r.moveCount != acceptedMoves)
    return (Failure() << "moveCount " << r.moveCount << " after " << acceptedMoves << " accepted moves").str();
  const int recorded = acceptedMoves < RECORDED_MOVES ? acceptedMoves : RECORDED_MOVES;
  if (r.recordEnd != 4 * recorded)
    return (Failure() << "recordEnd " << r.recordEnd << " after " << recorded << " recorded moves").str();
  if (s.moveRecord[0] != recordPuzzle)
    return (Failure() << "moveRecord[0] = " << s.moveRecord[0] << " in a game of puzzle " << recordPuzzle).str();
  const int after = r.recordEnd + 1;
  if (s.moveRecord[after] != 0 && s.moveRecord[after] != END_MARK)
    return (Failure() << "moveRecord[" << after << "] = " << s.moveRecord[after]
                      << " right after the last move")
        .str();
  static const int zeros[900] = {};
  const int tail = 900 - (after + 1);
  if (tail > 0 && std::memcmp(&s.moveRecord[after + 1], zeros, sizeof(int) * tail) != 0)
    for (int i = after + 1; i < 900; ++i)
      if (s.moveRecord[i] != 0)
        return (Failure() << "moveRecord[" << i << "] = " << s.moveRecord[i] << " after the last move").str();
  return {};
}

PlaySnapshot PlaySnapshot::of(const PuzzleState& s, const MoveRecord& r) {
  PlaySnapshot p;
  std::memcpy(p.board, s.board, sizeof p.board);
  std::memcpy(p.positions, s.positions, sizeof p.positions);
  std::memcpy(p.activePieces, s.activePieces, sizeof p.activePieces);
  std::memcpy(p.moveRecord, s.moveRecord, sizeof p.moveRecord);
  p.recordEnd = r.recordEnd;
  p.moveCount = r.moveCount;
  return p;
}

std::string checkGameUnchanged(const PlaySnapshot& before, const PuzzleState& s) {
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c)
      if (s.board[r][c] != before.board[r][c])
        return (Failure() << "board" << cellText(r, c) << " changed from " << before.board[r][c] << " to "
                          << s.board[r][c])
            .str();
  for (int t = 0; t < 38; ++t)
    if (s.positions[t][0] != before.positions[t][0] || s.positions[t][1] != before.positions[t][1])
      return (Failure() << "positions[" << t << "] changed from "
                        << cellText(before.positions[t][0], before.positions[t][1]) << " to "
                        << cellText(s.positions[t][0], s.positions[t][1]))
          .str();
  for (int i = 0; i < 9; ++i)
    if (s.activePieces[i] != before.activePieces[i])
      return (Failure() << "activePieces[" << i << "] changed from " << before.activePieces[i] << " to "
                        << s.activePieces[i])
          .str();
  return {};
}

GestureCheck checkGesture(const PlaySnapshot& before, const PuzzleState& s, const MoveRecord& r) {
  GestureCheck result;
  auto fail = [&result](const std::string& why) {
    result.failure = why;
    return result;
  };

  // The one piece whose cells changed: its type before (b) and after (t).
  int b = 0, t = 0, changedCells = 0;
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLS; ++col) {
      const int was = before.board[row][col];
      const int now = s.board[row][col];
      if (was == now) continue;
      ++changedCells;
      if (was != 0) {
        if (b != 0 && b != was)
          return fail((Failure() << "one event changed the cells of two pieces, " << b << " and " << was).str());
        b = was;
      }
      if (now != 0) {
        if (t != 0 && t != now)
          return fail((Failure() << "one event put two types on the board, " << t << " and " << now).str());
        t = now;
      }
    }
  }

  if (changedCells == 0) {
    if (std::string u = checkGameUnchanged(before, s); !u.empty())
      return fail("board unchanged, yet " + u);
    if (r.moveCount != before.moveCount)
      return fail((Failure() << "moveCount went from " << before.moveCount << " to " << r.moveCount
                             << " with the board unchanged")
                      .str());
    if (r.recordEnd != before.recordEnd)
      return fail((Failure() << "recordEnd went from " << before.recordEnd << " to " << r.recordEnd
                             << " with the board unchanged")
                      .str());
    if (std::memcmp(s.moveRecord, before.moveRecord, sizeof before.moveRecord) != 0)
      return fail("moveRecord changed with the board unchanged");
    return result;
  }

  if (b == 0 || t == 0) return fail((Failure() << "cells changed without a piece moving (" << b << " -> " << t << ")").str());
  if (!isActive(before.activePieces, b)) return fail((Failure() << "type " << b << " moved but was not in play").str());

  const int flag = b == t ? 0 : 1;
  if (flag == 0) {
    result.change = PlayChange::Step;
    const int dr = s.positions[t][0] - before.positions[t][0];
    const int dc = s.positions[t][1] - before.positions[t][1];
    if ((dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc) != 1)
      return fail((Failure() << "piece " << t << " went from "
                             << cellText(before.positions[t][0], before.positions[t][1]) << " to "
                             << cellText(s.positions[t][0], s.positions[t][1]) << ", not one cell")
                      .str());
    for (int i = 0; i < 9; ++i)
      if (s.activePieces[i] != before.activePieces[i]) return fail("a step changed activePieces");
  } else {
    result.change = PlayChange::Turn;
    if (t != rotateNextTable[b])
      return fail((Failure() << "type " << b << " turned into " << t << ", not into " << rotateNextTable[b]).str());
    if (s.positions[t][0] != before.positions[b][0] || s.positions[t][1] != before.positions[b][1])
      return fail((Failure() << "type " << b << " turned at " << cellText(before.positions[b][0], before.positions[b][1])
                             << " but " << t << " is stored at " << cellText(s.positions[t][0], s.positions[t][1]))
                      .str());
    for (int i = 0; i < 9; ++i) {
      const int expected = before.activePieces[i] == b ? t : before.activePieces[i];
      if (s.activePieces[i] != expected)
        return fail((Failure() << "after the turn of " << b << " activePieces[" << i << "] is "
                               << s.activePieces[i] << ", not " << expected)
                        .str());
    }
  }
  for (int u = 0; u < 38; ++u) {
    if (u == t) continue;
    if (s.positions[u][0] != before.positions[u][0] || s.positions[u][1] != before.positions[u][1])
      return fail((Failure() << "moving " << t << " changed positions[" << u << "]").str());
  }

  if (r.moveCount != before.moveCount + 1)
    return fail((Failure() << "an accepted move took moveCount from " << before.moveCount << " to " << r.moveCount).str());
  const int k = before.moveCount + 1;
  int expectedRecord[900];
  std::memcpy(expectedRecord, before.moveRecord, sizeof expectedRecord);
  int expectedEnd = before.recordEnd;
  if (k <= RECORDED_MOVES) {
    expectedRecord[4 * k - 3] = s.positions[t][0];
    expectedRecord[4 * k - 2] = s.positions[t][1];
    expectedRecord[4 * k - 1] = t;
    expectedRecord[4 * k] = flag;
    expectedEnd = 4 * k;
  }
  if (r.recordEnd != expectedEnd)
    return fail((Failure() << "move " << k << " left recordEnd " << r.recordEnd << ", not " << expectedEnd).str());
  if (std::memcmp(s.moveRecord, expectedRecord, sizeof expectedRecord) != 0)
    for (int i = 0; i < 900; ++i)
      if (s.moveRecord[i] != expectedRecord[i])
        return fail((Failure() << "move " << k << " (" << t << ", flag " << flag << ") left moveRecord[" << i
                               << "] = " << s.moveRecord[i] << ", not " << expectedRecord[i])
                        .str());
  if (s.picked != 0) return fail((Failure() << "piece " << t << " is still picked after its move").str());
  return result;
}
