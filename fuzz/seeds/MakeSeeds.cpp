// Writes the seed corpus of the two fuzz targets:
//   talvo_fuzz_seeds <fuzz/corpus folder>
// Engine seeds are gesture scripts (EngineInput.h), among them shortest solved games
// found by talvo-solve's search; reader seeds are record files saved as the game saves
// them (the records of solved games among them) and the bad files of the reader's tests.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CheckedGame.h"
#include "EngineInput.h"
#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"
#include "RecordFile.h"
#include "ShortestSolver.h"
#include "SolutionRecord.h"

namespace {

namespace fs = std::filesystem;
using namespace engine_input;

bool failed = false;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  std::printf("%-60s %6zu bytes\n", path.string().c_str(), bytes.size());
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int centre(int index, int cellSize) { return cellSize + index * cellSize + cellSize / 2; }

// One move as the game makes it: the piece's type and origin before it, and its flag
// code (0 a quarter turn; 1 down, 2 up, 3 right, 4 left).
struct SolverMove {
  int type, row, col, direction;
};

struct Solution {
  std::vector<SolverMove> moves;
  std::string record;  // the solved game's record, saved as the game saves it
};

// A shortest solution of puzzle p, played through the game's model.
Solution shortestSolution(int p) {
  const SolverBoard board(p);
  const ShortestSolver solver(board);
  SolveOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const SolveResult result = solver.solve(board.start(), options);
  Solution out;
  if (!result.solved) return out;
  PlayedGame game(board);
  for (const SearchMove& m : result.moves) {
    const PuzzleState& s = game.state();
    const int type = s.activePieces[m.piece];
    out.moves.push_back({type, s.positions[type][0], s.positions[type][1], m.kind});
    if (!game.play(m)) {
      std::fprintf(stderr, "puzzle %d: %s\n", p, game.failure().c_str());
      failed = true;
      return {};
    }
  }
  game.goalTest();
  out.record = recordLine(game.state()) + "\n\r\n";
  return out;
}

std::string moveOp(int pickRow, int pickCol, int row, int col, int cellSize) {
  std::string bytes(1, static_cast<char>(Move));
  appendPoint(bytes, centre(pickCol, cellSize), centre(pickRow, cellSize));
  appendPoint(bytes, centre(col, cellSize), centre(row, cellSize));
  return bytes;
}

// The gestures of one solver move at the given scale: a turn is a double click on the
// piece, a step a left click on it and a right click on the next cell that way.
std::string gesturesOf(const SolverMove& m, int cellSize) {
  const PieceExtent e = pieceExtent(m.type);
  int firstCol = 0;
  while (shapeTable[m.type][0][firstCol] == 0) ++firstCol;
  if (m.direction == 0) {
    std::string bytes(1, static_cast<char>(DoubleClick));
    appendPoint(bytes, centre(m.col + firstCol, cellSize), centre(m.row, cellSize));
    bytes += static_cast<char>(0x24);  // the second press on the same pixel
    return bytes;
  }
  int tr = m.row, tc = m.col;
  switch (m.direction) {
    case 1: tr = m.row + e.height; break;
    case 2: tr = m.row - 1; break;
    case 3: tc = m.col + e.width; break;
    case 4: tc = m.col - 1; break;
  }
  return moveOp(m.row, m.col + firstCol, tr, tc, cellSize);
}

// Plays a script on a game of its own and checks it played clean and made `moves`
// moves; the game is left as the script ends for the caller to save.
void playChecked(GameSession& session, const std::string& script, int moves, const char* what) {
  CheckedGame g(session);
  playEngineInput(g, reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
  if (!g.ok() || session.record().moveCount != moves) {
    std::fprintf(stderr, "%s: %s (moveCount %d, expected %d)\n", what, g.failure.c_str(),
                 session.record().moveCount, moves);
    failed = true;
  }
}

std::string savedRecord(const GameSession& session, const fs::path& scratch) {
  saveRecordLine(recordLine(session.state()), scratch.string());
  return readFile(scratch);
}

// A record line of these entries, each followed by a space, as the reader's tests
// write them, with the game's line ends.
std::string recordOf(const std::vector<long long>& entries, const std::string& end = "\n\r\n") {
  std::string line;
  for (long long v : entries) line += std::to_string(v) + " ";
  return line + end;
}

std::vector<long long> startUpEntries() {
  std::vector<long long> e(606, 0);
  e[0] = 1;
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const fs::path engine = fs::path(argv[1]) / "engine";
  const fs::path reader = fs::path(argv[1]) / "reader";
  fs::create_directories(engine);
  fs::create_directories(reader);
  const fs::path scratch = fs::temp_directory_path() / "talvo-fuzz-seed.txt";
  GameSession session;

  // Engine: start-up alone; a short game with a zoom, a turn, a reset and a start.
  writeFile(engine / "startup", std::string(1, '\0'));
  std::string shortGame(1, '\0');
  for (int col = 0; col <= 4; ++col) shortGame += moveOp(3, col, 3, 8, 20);
  shortGame += static_cast<char>(Zoom);
  shortGame += moveOp(4, 0, 0, 0, 40);
  shortGame += gesturesOf({13, 3, 0, 0}, 40);
  shortGame += static_cast<char>(Zoom);
  shortGame += static_cast<char>(Reset);
  shortGame += static_cast<char>(Start);
  shortGame += moveOp(3, 0, 3, 8, 20);
  playChecked(session, shortGame, 1, "short game");
  writeFile(engine / "short-game", shortGame);

  // Engine: one piece back and forth past the 151 recorded moves (a short input, by
  // the repeat operation), then a reset and a start.
  std::string longGame(1, '\0');
  longGame += moveOp(3, 0, 3, 8, 20);
  longGame += moveOp(3, 1, 3, 0, 20);
  longGame += static_cast<char>(Repeat | 0xF0);  // 80 times more
  playChecked(session, longGame, 162, "162 moves");
  writeFile(reader / "unsolved-162-moves.txt", savedRecord(session, scratch));
  longGame += static_cast<char>(Reset);
  longGame += static_cast<char>(Start);
  playChecked(session, longGame, 0, "162 moves, reset and start");
  writeFile(engine / "162-moves-reset-start", longGame);

  // Solved games: puzzle 1 from the main window; its record is replayed by the reader
  // seed. The other puzzles are reached through records only; their solved records
  // are written straight into moveRecord by the same moves.
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    const Solution found = shortestSolution(p);
    const std::vector<SolverMove>& solution = found.moves;
    std::printf("puzzle %d: %zu moves\n", p, solution.size());
    if (solution.empty()) continue;
    if (p == 1) {
      for (int scale = 1; scale <= 2; ++scale) {
        const int cs = 20 * scale;
        std::string script(1, '\0');
        if (scale == 2) script += static_cast<char>(Zoom);
        for (const SolverMove& m : solution) script += gesturesOf(m, cs);
        playChecked(session, script, static_cast<int>(solution.size()), "solved game");
        // The reset finds the goal area full: end mark, record-files window, save.
        script += static_cast<char>(Reset | 16);
        playChecked(session, script, static_cast<int>(solution.size()), "solved game, reset");
        const std::string name = "solved-puzzle-1-scale-" + std::to_string(scale);
        if (scale == 1) writeFile(reader / (name + ".txt"), savedRecord(session, scratch));
        script += static_cast<char>(Start);
        script += moveOp(3, 0, 3, 8, cs);
        writeFile(engine / name, script);
      }
      // Solved after more than 151 moves: the record keeps the first 151 and its end
      // mark at 605.
      std::string script(1, '\0');
      script += moveOp(3, 0, 3, 8, 20);
      script += moveOp(3, 1, 3, 0, 20);
      script += static_cast<char>(Repeat | 0xF0);  // 80 times more
      for (const SolverMove& m : solution) script += gesturesOf(m, 20);
      script += static_cast<char>(Reset | 16);
      const int moves = 162 + static_cast<int>(solution.size());
      playChecked(session, script, moves, "long solved game");
      if (session.state().moveRecord[605] != END_MARK) {
        std::fprintf(stderr, "long solved game: no end mark at 605\n");
        failed = true;
      }
      writeFile(reader / "solved-puzzle-1-after-many-moves.txt", savedRecord(session, scratch));
      writeFile(engine / "solved-puzzle-1-after-many-moves", script);
    }
    if (p != 1) writeFile(reader / ("solved-puzzle-" + std::to_string(p) + ".txt"), found.record);
  }

  // Reader: the start-up save, and the bad files of the reader's tests.
  writeFile(reader / "startup-save.txt", recordOf(startUpEntries()));
  writeFile(reader / "empty.txt", "");
  writeFile(reader / "empty-first-line.txt", "\r\n3 0 0 \r\n");
  writeFile(reader / "lone-cr.txt", "3 4 \r5 6 ");
  writeFile(reader / "no-space-after-last.txt", "3 1 2 5 0 127");
  writeFile(reader / "not-an-integer-12a.txt", "1 2 12a 4 \n\r\n");
  writeFile(reader / "hex-runs.txt", "$3 0x1 0X2 x5 X0 \n\r\n");
  writeFile(reader / "tab-in-a-run.txt", "1 2\t3 4 \n\r\n");
  writeFile(reader / "beyond-32-bits.txt", "1 2147483648 -2147483648 2147483647 \n\r\n");
  std::vector<long long> e = startUpEntries();
  e[0] = 0;
  writeFile(reader / "first-entry-0.txt", recordOf(e));
  e[0] = 6;
  writeFile(reader / "first-entry-6.txt", recordOf(e));
  e = startUpEntries();
  e[0] = 2;
  e[1] = 0, e[2] = 1, e[3] = 15, e[4] = 0, e[5] = END_MARK, e[8] = 2;
  writeFile(reader / "flag-2-after-the-end-mark.txt", recordOf(e));
  std::vector<long long> many(901);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = i % 4 == 0 ? 1 : static_cast<long long>(i % 7);
  many[0] = 1;
  writeFile(reader / "901-numbers.txt", recordOf(many));
  many.resize(900);
  writeFile(reader / "900-numbers.txt", recordOf(many));
  // Moves outside the tables in an accepted record: types beyond 37, origins off the box.
  e = startUpEntries();
  e[0] = 4;
  const long long wild[][4] = {{3, 1, 99, 0}, {-1, 0, 22, 0}, {7, 50, 5, 1}, {8, 9, 37, 1}, {0, 0, -5, 0},
                               {2147483647, -2147483648LL, 30, 1}};
  int at = 1;
  for (const auto& m : wild)
    for (long long v : m) e[at++] = v;
  e[at] = END_MARK;
  writeFile(reader / "moves-off-the-tables.txt", recordOf(e));
  // No end mark: the replay reads entries 605..608 as one more move.
  e = startUpEntries();
  e[0] = 5;
  for (int k = 1; k <= 151; ++k) e[4 * k - 3] = k % 8, e[4 * k - 2] = k % 9, e[4 * k - 1] = k % 38, e[4 * k] = k % 2;
  writeFile(reader / "151-moves-no-end-mark.txt", recordOf(e));

  fs::remove(scratch);
  return failed ? 1 : 0;
}
