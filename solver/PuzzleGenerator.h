// New puzzles with a proven shortest solution: random starts of nine pieces of nine turn
// families that fill the left compartment, each kept only when the solver proves its
// shortest solution within the asked range and it is like no puzzle kept before. A seed
// gives the same puzzles on every machine, with any number of threads: the starts come from
// a random source of our own, and a start is judged only by what the proof settles (solved
// in so many moves, locked, or no solution within the range), never by how long it took.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/PuzzleStart.h"
#include "records/PuzzleFile.h"
#include "solver/Hint.h"

namespace talvo::solver {

// SplitMix64: its numbers are defined by the seed alone, on every platform (the standard
// distributions are not).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform in 0..n-1 (n at least 1), by rejection: no modulo bias.
  std::uint32_t below(std::uint32_t n);

 private:
  std::uint64_t state_;
};

// A random start: nine pieces of nine families filling the compartment exactly, the next
// one of `random`'s sequence. The pieces are in the order they were laid, cell by cell.
model::StartPieces randomStart(SeededRandom& random);

// Two puzzles are alike when their pieces are the same, in any order; the key is the same
// for alike puzzles and different otherwise. A mirror image is another puzzle, though the
// box is symmetric top to bottom: a turn is clockwise with the mask's top left corner kept,
// so upside down the moves are not the same, and a mirrored start can be locked where the
// start is not. (Left to right a mirror would start in the goal.)
std::string likenessKey(const model::StartPieces& pieces);

struct GeneratedPuzzle {
  model::StartPieces pieces{};
  int shortest = 0;
  // A shortest solution from the start; which of them may depend on the threads.
  std::vector<HintMove> solution;
  long long candidate = 0;  // its start's number in the seed's sequence, from 1
  // As a puzzle file holds it, its shortest proven.
  records::PuzzleDescription description(const std::string& name) const { return {name, pieces, shortest}; }
};

struct GeneratorProgress {
  long long candidates = 0;  // starts judged so far
  int found = 0;             // puzzles kept so far
};

struct GeneratorOptions {
  int minMoves = 1;
  int maxMoves = 100;  // also the work limit of each proof: no round beyond it
  int threads = 2;     // the proofs' threads: what they settle does not depend on it
  // Bytes each proof may use. A proof that needs more ends the generation (OutOfMemory)
  // instead of skipping the start, which would make the puzzles depend on the machine.
  std::size_t memoryLimit = std::size_t{1} << 30;
  // Puzzles the generated ones must be unlike besides each other (those a player has).
  std::vector<model::StartPieces> known;
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const GeneratorProgress&)> progress;  // after each start judged
};

// Failed: a proof settled nothing within its caps (failure() says which start and why).
enum class GeneratorOutcome { Done, Cancelled, OutOfMemory, Failed };

class PuzzleGenerator {
 public:
  PuzzleGenerator(std::uint64_t seed, GeneratorOptions options);

  // The next puzzle of the seed's sequence; none when cancelled or failed (outcome()).
  std::optional<GeneratedPuzzle> next();
  GeneratorOutcome outcome() const { return outcome_; }
  const std::string& failure() const { return failure_; }
  long long candidates() const { return candidates_; }

 private:
  SeededRandom random_;
  GeneratorOptions options_;
  std::vector<std::string> kept_;
  long long candidates_ = 0;
  int found_ = 0;
  GeneratorOutcome outcome_ = GeneratorOutcome::Done;
  std::string failure_;
};

// The moves range of the puzzle of the day: where most random starts lie (like the five
// puzzles, 77 to 85), so that the day's puzzle is found among its first few starts.
constexpr int DAILY_MIN_MOVES = 70;
constexpr int DAILY_MAX_MOVES = 90;

// The seed of a day: its date as the number YYYYMMDD.
std::uint64_t dailySeed(int year, int month, int day);
// The day's puzzle: the first of its seed's sequence with a shortest of DAILY_MIN_MOVES to
// DAILY_MAX_MOVES (the options' range is not used). Everyone gets the same one.
std::optional<GeneratedPuzzle> puzzleOfTheDay(int year, int month, int day, GeneratorOptions options = {});
// Its name in a puzzle file: "YYYY-MM-DD".
std::string dailyName(int year, int month, int day);

}  // namespace talvo::solver
