/*
 * Draws random fillings of the compartment and lets HintEngine prove how long each takes to solve,
 * until one falls in the asked range. Tiler fills cell by cell with backtracking, choosing from
 * one shared table of placements; PuzzleGenerator::next() turns the result into a key, passes over
 * starts already kept and judges the rest by the outcome of the proof. The random source, the
 * candidate count and the kept keys live on between calls, so a call goes on where the last one
 * ended. Changing the number or order of the draws changes the puzzles a seed gives.
 */
#include "solver/PuzzleGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

#include "model/PieceCatalogue.h"

using namespace talvo::model;

namespace talvo::solver {

namespace {

// A cell set of the compartment, bit row * 4 + column.
using Cells = std::uint32_t;
constexpr Cells ALL_CELLS = 0xFFFFFFFFu;
static_assert(COMPARTMENT_CELLS == 32);

struct Laid {
  int type, row, col;
  Cells cells;
  int family;  // index in turnFamilies()
};

int familyIndex(int type) {
  const auto& families = turnFamilies();
  return static_cast<int>(std::find(families.begin(), families.end(), turnFamily(type)) - families.begin());
}

int cellCount(int type) {
  int n = 0;
  for (const auto& row : shapeTable[type])
    for (const int c : row) n += c != 0;
  return n;
}

// Every placement of every type inside the compartment, by the first cell it covers.
struct Placements {
  std::array<std::vector<Laid>, COMPARTMENT_CELLS> byFirstCell;
  std::array<int, TURN_FAMILIES> familySize{};

  // Types, rows and columns are walked in a fixed order, which is the order the options have
  // before they are shuffled; another order here would give other puzzles for the same seed.
  Placements() {
    for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE; ++t) {
      familySize[familyIndex(t)] = cellCount(t);
      for (int r = 0; r < BOX_ROWS; ++r)
        for (int c = 0; c < DIVIDER_COLUMN; ++c) {
          Cells cells = 0;
          bool inside = true;
          for (int i = 0; i < MASK_SIZE && inside; ++i)
            for (int j = 0; j < MASK_SIZE; ++j) {
              if (shapeTable[t][i][j] == 0) continue;
              if (!inCompartment(r + i, c + j)) {
                inside = false;
                break;
              }
              // With four columns, mask cell (1, 0) of a piece laid at (2, 1) is row 3, column 1:
              // bit 13.
              cells |= Cells{1} << ((r + i) * DIVIDER_COLUMN + c + j);
            }
          if (inside) byFirstCell[std::countr_zero(cells)].push_back({t, r, c, cells, familyIndex(t)});
        }
    }
  }
};

const Placements& placements() {
  static const Placements p;
  return p;
}

class Tiler {
 public:
  explicit Tiler(SeededRandom& random) : random_(random) {}

  // Depth first over the lowest empty cell. The cells before it are all filled, so the piece that
  // covers it must have it as its first cell, and byFirstCell lists every candidate. The full test
  // comes first because countr_zero with no empty cell left would be 32, past the end of that
  // table.
  bool fill(Cells filled, unsigned usedFamilies, int count) {
    if (filled == ALL_CELLS) return count == PIECES_IN_PLAY;
    if (count == PIECES_IN_PLAY || !canFill(filled, usedFamilies, count)) return false;
    const int cell = std::countr_zero(~filled);
    std::vector<const Laid*> options;
    for (const Laid& l : placements().byFirstCell[cell])
      if ((l.cells & filled) == 0 && (usedFamilies & (1u << l.family)) == 0) options.push_back(&l);
    // Fisher-Yates with our own draws.
    for (std::size_t k = options.size(); k > 1; --k)
      std::swap(options[k - 1], options[random_.below(static_cast<std::uint32_t>(k))]);
    for (const Laid* l : options) {
      // A failed try needs no undoing: the sets are passed by value and the next option overwrites
      // this slot. So laid_ is a tiling only after fill has returned true.
      laid_[count] = *l;
      if (fill(filled | l->cells, usedFamilies | (1u << l->family), count + 1)) return true;
    }
    return false;
  }

  StartPieces pieces() const {
    StartPieces p{};
    for (int i = 0; i < PIECES_IN_PLAY; ++i) p[i] = {laid_[i].type, laid_[i].row, laid_[i].col};
    return p;
  }

 private:
  // The cells left can be the sizes of as many unused families as pieces are left.
  bool canFill(Cells filled, unsigned usedFamilies, int count) const {
    // Bounds the cells that can still be covered by the smallest and the largest unused families.
    // With two pieces to lay and sizes 3, 4 and 5 unused, 7 to 9 cells can be covered, so 10 empty
    // cells end the branch.
    const int left = std::popcount(~filled);
    std::vector<int> sizes;
    for (int f = 0; f < TURN_FAMILIES; ++f)
      if ((usedFamilies & (1u << f)) == 0) sizes.push_back(placements().familySize[f]);
    const int need = PIECES_IN_PLAY - count;
    if (static_cast<int>(sizes.size()) < need) return false;
    std::sort(sizes.begin(), sizes.end());
    int least = 0, most = 0;
    for (int k = 0; k < need; ++k) {
      least += sizes[k];
      most += sizes[sizes.size() - 1 - k];
    }
    return least <= left && left <= most;
  }

  SeededRandom& random_;
  std::array<Laid, PIECES_IN_PLAY> laid_{};
};

std::string keyOf(StartPieces pieces) {
  std::sort(pieces.begin(), pieces.end(), [](const PieceAt& a, const PieceAt& b) {
    return std::tie(a.type, a.row, a.col) < std::tie(b.type, b.row, b.col);
  });
  std::string key;
  for (const PieceAt& p : pieces)
    key += std::to_string(p.type) + "@" + std::to_string(p.row) + "," + std::to_string(p.col) + ";";
  return key;
}

bool alikeKept(const std::vector<std::string>& kept, const std::string& key) {
  return std::find(kept.begin(), kept.end(), key) != kept.end();
}

}  // namespace

std::uint64_t SeededRandom::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint32_t SeededRandom::below(std::uint32_t n) {
  if (n <= 1) return 0;
  // The largest multiple of n that 32 bits hold: draws above it are thrown away.
  const std::uint64_t span = (std::uint64_t{1} << 32) / n * n;
  for (;;) {
    // The upper half of a 64-bit draw. For n = 10 the span is 4294967290, so the six highest
    // values are drawn again; each remainder then has equally many draws behind it.
    const std::uint64_t draw = next() >> 32;
    if (draw < span) return static_cast<std::uint32_t>(draw % n);
  }
}

StartPieces randomStart(SeededRandom& random) {
  // A tiling always exists (the five puzzles are some), so the search ends with one.
  for (;;) {
    Tiler tiler(random);
    if (tiler.fill(0, 0, 0)) return tiler.pieces();
  }
}

std::string likenessKey(const StartPieces& pieces) { return keyOf(pieces); }

PuzzleGenerator::PuzzleGenerator(std::uint64_t seed, GeneratorOptions options)
    : random_(seed), options_(std::move(options)) {
  for (const StartPieces& pieces : options_.known) kept_.push_back(likenessKey(pieces));
}

std::optional<GeneratedPuzzle> PuzzleGenerator::next() {
  HintOptions proof;
  proof.threads = std::max(1, options_.threads);
  // Time and rounds are set out of the way so that the length limit settles a proof; one ended by
  // the clock would make the puzzles depend on the machine's speed.
  proof.timeLimit = 1e12;
  proof.maxRounds = 1 << 20;
  proof.maxLength = options_.maxMoves;
  proof.memoryLimit = options_.memoryLimit;
  proof.cancel = options_.cancel;
  for (;;) {
    if (options_.cancel != nullptr && options_.cancel->load()) {
      outcome_ = GeneratorOutcome::Cancelled;
      return std::nullopt;
    }
    const StartPieces pieces = randomStart(random_);
    ++candidates_;
    const std::string key = likenessKey(pieces);
    std::optional<GeneratedPuzzle> found;
    if (!alikeKept(kept_, key)) {
      const HintEngine engine(pieces);
      const HintResult r = engine.solve(engine.start(), proof);
      switch (r.outcome) {
        case HintOutcome::Solved:
          if (r.length() >= options_.minMoves && r.length() <= options_.maxMoves)
            found = GeneratedPuzzle{pieces, r.length(), r.moves, candidates_};
          break;
        case HintOutcome::Locked:
          break;
        case HintOutcome::Cancelled:
          outcome_ = GeneratorOutcome::Cancelled;
          return std::nullopt;
        // With maxMoves 90, a lower bound of 91 rules the start out and the search goes on; at 90
        // a solution in range is still possible, so the start cannot be skipped and the generation
        // fails.
        case HintOutcome::GaveUp:
          // Proved longer than the range: what any machine proves.
          if (r.atLeast > options_.maxMoves) break;
          [[fallthrough]];
        case HintOutcome::OutOfMemory:
        case HintOutcome::Invalid:
          outcome_ = r.outcome == HintOutcome::OutOfMemory ? GeneratorOutcome::OutOfMemory
                                                           : GeneratorOutcome::Failed;
          failure_ = "start " + std::to_string(candidates_) + ": " + r.message;
          return std::nullopt;
      }
    }
    if (found) kept_.push_back(key);
    if (found) ++found_;
    if (options_.progress) options_.progress({candidates_, found_});
    if (found) return found;
  }
}

std::uint64_t dailySeed(int year, int month, int day) {
  return static_cast<std::uint64_t>(year) * 10000 + static_cast<std::uint64_t>(month) * 100 +
         static_cast<std::uint64_t>(day);
}

std::optional<GeneratedPuzzle> puzzleOfTheDay(int year, int month, int day, GeneratorOptions options) {
  options.minMoves = DAILY_MIN_MOVES;
  options.maxMoves = DAILY_MAX_MOVES;
  // Only the range is replaced; known puzzles in the options are still passed over.
  PuzzleGenerator generator(dailySeed(year, month, day), std::move(options));
  return generator.next();
}

std::string dailyName(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace talvo::solver
