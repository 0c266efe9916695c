// A position packed into 72 bits, for hash tables: pieces 0..7 in `lo`, piece 8 in `last`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SolverBoard.h"

struct PositionKey {
  std::uint64_t lo = 0;
  std::uint8_t last = 0;
  bool operator==(const PositionKey&) const = default;
};

inline PositionKey keyOf(const Position& p) {
  PositionKey k;
  // The cast comes before the shift because a byte promoted to int cannot be shifted by 32 or
  // more. Piece 1 at placement 3 adds 0x300.
  for (int i = 0; i < 8; ++i) k.lo |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  k.last = p[8];
  return k;
}

inline Position positionOf(const PositionKey& k) {
  Position p;
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(k.lo >> (8 * i));
  p[8] = k.last;
  return p;
}

inline std::size_t hashOf(const PositionKey& k) {
  // Multiplying spreads `last` over the high bits. With a plain xor it would fall on piece 0's
  // byte, so {lo 1, last 0} and {lo 0, last 1} would collide.
  std::uint64_t h = k.lo ^ (static_cast<std::uint64_t>(k.last) * 0x9E3779B97F4A7C15ull);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

struct PositionKeyHash {
  std::size_t operator()(const PositionKey& k) const { return hashOf(k); }
};
