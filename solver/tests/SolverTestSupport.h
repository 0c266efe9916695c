// Plain breadth-first searches over whole positions, the yardstick of the solver's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace solvertest {

using namespace talvo::solver;

struct PositionHash {
  std::size_t operator()(const Position& p) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t v : p) h = (h ^ v) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};
using Distances = std::unordered_map<Position, int, PositionHash>;

// Every position one legal move leads to.
// Where the moves lead from `at`, each legal where it is played; nothing from the first that is not.
inline std::optional<Position> playedFrom(const SolverBoard& board, Position at,
                                          const std::vector<SearchMove>& moves) {
  for (const SearchMove& m : moves) {
    const int to = board.moveTarget(at, board.occupied(at), m.piece, m.kind);
    if (to == NO_PLACEMENT) return std::nullopt;
    at[m.piece] = static_cast<std::uint8_t>(to);
  }
  return at;
}

inline std::vector<Position> successors(const SolverBoard& board, const Position& p) {
  std::vector<Position> out;
  board.forEachMove(p, [&](int, talvo::model::MoveKind, const Position& q) { out.push_back(q); });
  return out;
}

// Every position from which one legal move leads to p.
inline std::vector<Position> predecessors(const SolverBoard& board, const Position& p) {
  std::vector<Position> out;
  const CellSet occupied = board.occupied(p);
  for (int piece = 0; piece < PIECES; ++piece)
    for (int m = 0; m < MOVE_KINDS; ++m) {
      const int from = board.sourceAt(piece, p[piece], m);
      if (from == NO_PLACEMENT) continue;
      const CellSet others = occupied & ~board.placement(piece, p[piece]).cells;
      if (board.placement(piece, from).cells.intersects(others)) continue;
      Position q = p;
      q[piece] = static_cast<std::uint8_t>(from);
      out.push_back(q);
    }
  return out;
}

// Exact distance to the nearest of `targets` of every position within `depth`
// moves of them, found backwards.
inline Distances distancesTo(const SolverBoard& board, const std::vector<Position>& targets, int depth) {
  Distances d;
  std::vector<Position> layer;
  for (const Position& t : targets)
    if (d.emplace(t, 0).second) layer.push_back(t);
  for (int k = 1; k <= depth; ++k) {
    std::vector<Position> next;
    for (const Position& p : layer)
      for (const Position& q : predecessors(board, p))
        if (d.emplace(q, k).second) next.push_back(q);
    layer.swap(next);
  }
  return d;
}

// Distance from `start` to the nearest solved position, by a plain forwards
// search; -1 when none lies within `depth` moves.
// The positions exactly `far` moves from `target`, in one order on every machine (the map's
// is not).
inline std::vector<Position> positionsAt(const SolverBoard& board, const Position& target, int far) {
  std::vector<Position> ring;
  for (const auto& [p, d] : distancesTo(board, {target}, far))
    if (d == far) ring.push_back(p);
  std::sort(ring.begin(), ring.end());
  return ring;
}

inline int distanceToGoal(const SolverBoard& board, const Position& start, int depth) {
  if (board.solved(start)) return 0;
  Distances seen{{start, 0}};
  std::vector<Position> layer{start};
  for (int k = 1; k <= depth; ++k) {
    std::vector<Position> next;
    for (const Position& p : layer)
      for (const Position& q : successors(board, p)) {
        if (!seen.emplace(q, k).second) continue;
        if (board.solved(q)) return k;
        next.push_back(q);
      }
    layer.swap(next);
  }
  return -1;
}

// A position reached from p by `steps` random legal moves.
inline Position randomWalk(const SolverBoard& board, Position p, int steps, std::mt19937& rng) {
  for (int k = 0; k < steps; ++k) {
    const std::vector<Position> next = successors(board, p);
    if (next.empty()) break;
    p = next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)];
  }
  return p;
}

// A position exactly `steps` moves from some solved position, found from a
// random tiling among those that such positions surround (many tilings can
// hardly be left at all). Its own shortest way may go to another tiling.
inline Position positionNear(const SolverBoard& board, const std::vector<Position>& tilings, int steps,
                             std::mt19937& rng) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const Position& t = tilings[std::uniform_int_distribution<std::size_t>(0, tilings.size() - 1)(rng)];
    std::vector<Position> ring;
    for (const auto& [p, d] : distancesTo(board, {t}, steps))
      if (d == steps) ring.push_back(p);
    if (ring.empty()) continue;
    std::sort(ring.begin(), ring.end());  // the map's order is not the same everywhere
    return ring[std::uniform_int_distribution<std::size_t>(0, ring.size() - 1)(rng)];
  }
  return tilings.front();
}

// Every position reachable from p by legal moves, when there are at most `cap`
// of them (else empty), and whether one of them is solved.
struct Reachable {
  std::vector<Position> positions;
  bool anySolved = false;
};
inline Reachable reachableFrom(const SolverBoard& board, const Position& p, std::size_t cap) {
  Reachable out;
  Distances seen{{p, 0}};
  out.positions.push_back(p);
  out.anySolved = board.solved(p);
  for (std::size_t head = 0; head < out.positions.size(); ++head) {
    const Position at = out.positions[head];
    for (const Position& q : successors(board, at))
      if (seen.emplace(q, 0).second) {
        out.positions.push_back(q);
        out.anySolved |= board.solved(q);
      }
    if (out.positions.size() > cap) return {};
  }
  return out;
}

// A game from the start that ends locked: a random walk cut at the first
// position whose reachable set, at most `cap` positions, holds no solved one.
// The positions along it, the start first; empty when none of the walks tried
// locks within `steps` moves.
inline std::vector<Position> lockedWalk(const SolverBoard& board, unsigned seed, int steps, std::size_t cap) {
  for (unsigned s = seed; s < seed + 400; ++s) {
    std::mt19937 rng(s);
    std::vector<Position> walk{board.start()};
    for (int k = 0; k < steps; ++k) {
      const std::vector<Position> next = successors(board, walk.back());
      walk.push_back(next[rng() % next.size()]);
      const Reachable r = reachableFrom(board, walk.back(), cap);
      if (!r.positions.empty() && !r.anySolved) return walk;
    }
  }
  return {};
}

}  // namespace solvertest
