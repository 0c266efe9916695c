// A position packed into 72 bits, for hash tables: a byte per piece, all but the last
// in `lo`, the last in `last`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SolverBoard.h"

namespace talvo::solver {

// The pieces whose placement bytes share `lo`.
constexpr int PIECES_IN_LO = PIECES - 1;
static_assert(PIECES_IN_LO * 8 <= 64, "the placements of all pieces but one fit a word");

struct PositionKey {
  std::uint64_t lo = 0;
  std::uint8_t last = 0;
  bool operator==(const PositionKey&) const = default;
};

inline PositionKey keyOf(const Position& p) {
  PositionKey k;
  for (int i = 0; i < PIECES_IN_LO; ++i) k.lo |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  k.last = p[PIECES_IN_LO];
  return k;
}

inline Position positionOf(const PositionKey& k) {
  Position p;
  for (int i = 0; i < PIECES_IN_LO; ++i) p[i] = static_cast<std::uint8_t>(k.lo >> (8 * i));
  p[PIECES_IN_LO] = k.last;
  return p;
}

inline std::size_t hashOf(const PositionKey& k) {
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

// Open addressing from positions to small values, for the breadth-first walks
// (several times faster than std::unordered_map here).
template <class V>
class PositionMap {
 public:
  explicit PositionMap(std::size_t expected = 1024) {
    std::size_t n = 16;
    while (n < expected * 2) n *= 2;
    slots_.assign(n, Slot{});
    mask_ = n - 1;
  }
  std::size_t size() const { return size_; }
  // The value stored for k, or null.
  const V* find(const PositionKey& k) const {
    for (std::size_t at = hashOf(k) & mask_;; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (!s.used) return nullptr;
      if (s.lo == k.lo && s.last == k.last) return &s.value;
    }
  }
  // Stores k with v unless k is there already; true when it was new.
  bool insert(const PositionKey& k, V v) {
    if ((size_ + 1) * 10 > slots_.size() * 6) grow();
    for (std::size_t at = hashOf(k) & mask_;; at = (at + 1) & mask_) {
      Slot& s = slots_[at];
      if (!s.used) {
        s = Slot{k.lo, k.last, true, v};
        ++size_;
        return true;
      }
      if (s.lo == k.lo && s.last == k.last) return false;
    }
  }
  template <class F>
  void forEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.used) f(PositionKey{s.lo, s.last}, s.value);
  }

 private:
  struct Slot {
    std::uint64_t lo = 0;
    std::uint8_t last = 0;
    bool used = false;
    V value{};
  };
  void grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    size_ = 0;
    for (const Slot& s : old)
      if (s.used) insert(PositionKey{s.lo, s.last}, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace talvo::solver
