/*
 * Searches best-first through the placements of nine pieces until each origin is at column 5 or
 * beyond. solvePuzzle takes the cheapest open node, lifts each piece in turn with gridOf, tests a
 * turn and four steps with fits, and queues placements whose keyOf key is new. Nodes name their
 * parent by index, so the moves are read back from the goal and reversed.
 */
#include "PuzzleSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <unordered_map>

#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"

namespace {

struct Piece {
  std::uint8_t type, row, col;
};
using State = std::array<Piece, 9>;
using Key = std::array<std::uint64_t, 2>;

struct KeyHash {
  std::size_t operator()(const Key& k) const { return k[0] * 0x9E3779B97F4A7C15ull ^ (k[1] + (k[0] >> 7)); }
};

Key keyOf(const State& s) {
  Key k{0, 0};
  for (int i = 0; i < 9; ++i) {
    const std::uint64_t v = static_cast<std::uint64_t>(s[i].type) << 7 | s[i].row << 4 | s[i].col;  // 13 bits
    if (i < 4)
      k[0] |= v << (13 * i);
    else
      k[1] |= v << (13 * (i - 4));
  }
  return k;
}

bool isWall(int r, int c) { return r >= 8 || c >= 9 || (c == 4 && (r <= 2 || r >= 5)); }

struct Grid {
  // Reaches three cells past the 8 by 9 box, so a 4 by 4 shape at origin (7, 8) is read up to (10,
  // 11) without a bounds check.
  int cell[11][12] = {};
};

// Piece `skip` is left out, or its own cells would block its next step.
Grid gridOf(const State& s, int skip) {
  Grid g;
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) g.cell[r][c] = isWall(r, c) ? 1 : 0;
  for (int i = 0; i < 9; ++i) {
    if (i == skip) continue;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        if (shapeTable[s[i].type][a][b]) g.cell[s[i].row + a][s[i].col + b] = 1;
  }
  return g;
}

bool fits(const Grid& g, int type, int row, int col) {
  if (row < 0 || col < 0 || row > 7 || col > 8) return false;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      if (shapeTable[type][a][b] && g.cell[row + a][col + b]) return false;
  return true;
}

// Steps still needed by one piece, roughly: across to column 5, into the rows of the
// opening on the way, and a turn when it is too tall to pass.
int pieceCost(const Piece& p) {
  if (p.col >= 5) return 0;
  int h = pieceExtent(p.type).height;
  int turns = 0;
  if (h > 2) {
    h = pieceExtent(rotateNextTable[p.type]).height;
    turns = 1;
  }
  // Height 2 at (5, 0): lowest is 3, so two rows up and five columns across give 7.
  const int lowest = 5 - h;  // the rows r..r+h-1 lie within 3..4
  const int vertical = p.row < 3 ? 3 - p.row : p.row > lowest ? p.row - lowest : 0;
  return (5 - p.col) + vertical + turns;
}

// Zero exactly when all pieces are at column 5 or beyond, since any other adds at least 1; the
// search uses this as its goal test.
int cost(const State& s) {
  int h = 0;
  for (const Piece& p : s) h += pieceCost(p);
  return h;
}

struct Node {
  State state;
  int parent;
  SolverMove move;
  int steps;
};

}  // namespace

std::vector<SolverMove> solvePuzzle(int p, long maxStates, int weight) {
  State start;
  for (int i = 0; i < 9; ++i) {
    const int t = pieceListTable[p][i];
    start[i] = {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(startPositionTable[p][t][0]),
                static_cast<std::uint8_t>(startPositionTable[p][t][1])};
  }
  std::vector<Node> nodes;
  nodes.push_back({start, -1, {}, 0});
  std::unordered_map<Key, int, KeyHash> seen;
  seen.emplace(keyOf(start), 0);
  using Entry = std::pair<int, int>;  // priority, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({weight * cost(start), 0});
  constexpr int dr[5] = {0, 1, -1, 0, 0};
  constexpr int dc[5] = {0, 0, 0, 1, -1};

  while (!open.empty() && static_cast<long>(nodes.size()) < maxStates) {
    const int at = open.top().second;
    open.pop();
    // A copy, as push_back below may move the nodes and leave a reference dangling.
    const State s = nodes[at].state;
    if (cost(s) == 0) {
      std::vector<SolverMove> moves;
      // The start, with parent -1, adds no move, so a start already solved returns an empty list
      // too.
      for (int n = at; nodes[n].parent >= 0; n = nodes[n].parent) moves.push_back(nodes[n].move);
      std::reverse(moves.begin(), moves.end());
      return moves;
    }
    for (int i = 0; i < 9; ++i) {
      const Grid g = gridOf(s, i);
      for (int d = 0; d <= 4; ++d) {
        int type = s[i].type, row = s[i].row + dr[d], col = s[i].col + dc[d];
        if (d == 0) {
          if (rotateNextTable[type] == 0) continue;
          type = rotateNextTable[type];
        }
        // Must come before the casts: a row of -1 would become 255.
        if (!fits(g, type, row, col)) continue;
        const Piece next{static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)};
        State n = s;
        n[i] = next;
        // The index is that of the node pushed next. A placement keeps the first path that reached
        // it, even if a shorter one turns up later.
        const auto [it, fresh] = seen.emplace(keyOf(n), static_cast<int>(nodes.size()));
        if (!fresh) continue;
        const int steps = nodes[at].steps + 1;
        nodes.push_back({n, at, {i, s[i].type, s[i].row, s[i].col, d}, steps});
        open.push({steps + weight * cost(n), it->second});
      }
    }
  }
  return {};
}
