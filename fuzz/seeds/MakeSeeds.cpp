// Writes the seed corpus of the two fuzz targets:
//   talvo_fuzz_seeds <fuzz/corpus folder>
// Engine seeds are gesture scripts (EngineInput.h), among them shortest solved games
// found by talvo-solve's search and played through the move API; reader seeds are record files saved as the
// game saves them (the records of solved games among them) and the bad files of the reader's tests.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/CheckedGame.h"
#include "fuzz/EngineInput.h"
#include "model/GameMoves.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/SilentView.h"
#include "records/RecordFile.h"
#include "solver/ShortestSolver.h"

namespace {

namespace fs = std::filesystem;
using namespace engine_input;
using namespace talvo::solver;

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

int cellPixels(int scale) { return CELL_PIXELS * scale; }

// One move as the game makes it: the piece's type and origin before it, and the move.
struct SolverMove {
  int type, row, col;
  GameMove move;
};

struct Solution {
  std::vector<SolverMove> moves;
  std::string record;  // the solved game's record, saved as the game saves it
};

// A shortest solution of puzzle p, made move by move through the game's move API.
Solution shortestSolution(int p) {
  const SolverBoard board(p);
  const ShortestSolver solver(board);
  SolveOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const SolveResult result = solver.solve(board.start(), options);
  Solution out;
  if (!result.solved()) return out;

  const auto state = std::make_unique<PuzzleState>(0);
  PuzzleState& s = *state;
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.fillCellOrigins(CELL_PIXELS, CELL_PIXELS);
  loadPuzzle(s, p);
  s.startRecord();
  SilentView view;
  MoveRecord record(s, view);
  GameMoves moves(s, record, view);
  for (const SearchMove& m : result.moves) {
    const int type = s.activePieces[m.piece];
    const SolverMove made{type, s.positions[type][0], s.positions[type][1], GameMove{type, m.kind}};
    if (const MoveOutcome o = moves.tryMove(made.move); o != MoveOutcome::Moved) {
      std::fprintf(stderr, "puzzle %d, move %zu of type %d: %s\n", p, out.moves.size() + 1, type,
                   outcomeName(o));
      failed = true;
      return {};
    }
    out.moves.push_back(made);
  }
  record.goalTest();
  out.record = recordLine(s) + "\n\r\n";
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
  if (m.move.isTurn()) {
    std::string bytes(1, static_cast<char>(DoubleClick));
    appendPoint(bytes, centre(m.col + firstCol, cellSize), centre(m.row, cellSize));
    bytes += static_cast<char>(0x24);  // the second press on the same pixel
    return bytes;
  }
  int tr = m.row, tc = m.col;
  switch (m.move.kind) {
    case MoveKind::Down:
      tr = m.row + e.height;
      break;
    case MoveKind::Up:
      tr = m.row - 1;
      break;
    case MoveKind::Right:
      tc = m.col + e.width;
      break;
    case MoveKind::Left:
      tc = m.col - 1;
      break;
    case std::nullopt:
      break;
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
  std::vector<long long> e(RECORD_LENGTH, 0);
  e[0] = 1;
  return e;
}

// Where the seeds go, and the game the engine scripts are checked on.
struct Corpus {
  fs::path engine, reader, scratch;
  GameSession session;
};

// Start-up alone; a short game with a zoom, a turn, a reset and a start; one piece back
// and forth past the 151 recorded moves (a short input, by the repeat operation).
void writeEngineGames(Corpus& c) {
  const int cs1 = cellPixels(1), cs2 = cellPixels(2);
  writeFile(c.engine / "startup", std::string(1, '\0'));
  std::string shortGame(1, '\0');
  for (int col = 0; col <= DIVIDER_COLUMN; ++col) shortGame += moveOp(3, col, 3, BOX_COLUMNS - 1, cs1);
  shortGame += static_cast<char>(Zoom);
  shortGame += moveOp(4, 0, 0, 0, cs2);
  shortGame += gesturesOf({13, 3, 0, GameMove::turn(13)}, cs2);
  shortGame += static_cast<char>(Zoom);
  shortGame += static_cast<char>(Reset);
  shortGame += static_cast<char>(Start);
  shortGame += moveOp(3, 0, 3, BOX_COLUMNS - 1, cs1);
  playChecked(c.session, shortGame, 1, "short game");
  writeFile(c.engine / "short-game", shortGame);

  std::string longGame(1, '\0');
  longGame += moveOp(3, 0, 3, BOX_COLUMNS - 1, cs1);
  longGame += moveOp(3, 1, 3, 0, cs1);
  longGame += static_cast<char>(LONG_REPEAT);
  playChecked(c.session, longGame, 162, "162 moves");
  writeFile(c.reader / "unsolved-162-moves.txt", savedRecord(c.session, c.scratch));
  longGame += static_cast<char>(Reset);
  longGame += static_cast<char>(Start);
  playChecked(c.session, longGame, 0, "162 moves, reset and start");
  writeFile(c.engine / "162-moves-reset-start", longGame);
}

// Puzzle 1 solved from the main window at both scales, and once after more than 151
// moves: the record keeps the first 151 and its end mark at 605.
void writeSolvedPuzzle1(Corpus& c, const std::vector<SolverMove>& solution) {
  for (int scale = 1; scale <= MAX_SCALE; ++scale) {
    const int cs = cellPixels(scale);
    std::string script(1, '\0');
    if (scale == 2) script += static_cast<char>(Zoom);
    for (const SolverMove& m : solution) script += gesturesOf(m, cs);
    playChecked(c.session, script, static_cast<int>(solution.size()), "solved game");
    // The reset finds the goal area full: end mark, record-files window, save.
    script += static_cast<char>(Reset | SAVE_BIT);
    playChecked(c.session, script, static_cast<int>(solution.size()), "solved game, reset");
    const std::string name = "solved-puzzle-1-scale-" + std::to_string(scale);
    if (scale == 1) writeFile(c.reader / (name + ".txt"), savedRecord(c.session, c.scratch));
    script += static_cast<char>(Start);
    script += moveOp(3, 0, 3, BOX_COLUMNS - 1, cs);
    writeFile(c.engine / name, script);
  }
  const int cs = cellPixels(1);
  std::string script(1, '\0');
  script += moveOp(3, 0, 3, BOX_COLUMNS - 1, cs);
  script += moveOp(3, 1, 3, 0, cs);
  script += static_cast<char>(LONG_REPEAT);
  for (const SolverMove& m : solution) script += gesturesOf(m, cs);
  script += static_cast<char>(Reset | SAVE_BIT);
  const int moves = 162 + static_cast<int>(solution.size());
  playChecked(c.session, script, moves, "long solved game");
  if (c.session.state().moveRecord[RECORD_LENGTH - 1] != END_MARK) {
    std::fprintf(stderr, "long solved game: no end mark at 605\n");
    failed = true;
  }
  writeFile(c.reader / "solved-puzzle-1-after-many-moves.txt", savedRecord(c.session, c.scratch));
  writeFile(c.engine / "solved-puzzle-1-after-many-moves", script);
}

// Solved games: puzzle 1 from the main window; its record is replayed by the reader
// seed. The other puzzles are reached through records only: their solved records.
void writeSolvedGames(Corpus& c) {
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    const Solution found = shortestSolution(p);
    std::printf("puzzle %d: %zu moves\n", p, found.moves.size());
    if (found.moves.empty()) continue;
    if (p == 1)
      writeSolvedPuzzle1(c, found.moves);
    else
      writeFile(c.reader / ("solved-puzzle-" + std::to_string(p) + ".txt"), found.record);
  }
}

// The start-up save, and the bad files of the reader's tests.
void writeReaderFiles(const Corpus& c) {
  const fs::path& reader = c.reader;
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
  e[0] = PUZZLE_COUNT + 1;
  writeFile(reader / "first-entry-6.txt", recordOf(e));
  e = startUpEntries();
  e[0] = 2;
  e[1] = 0, e[2] = 1, e[3] = 15, e[4] = STEP_FLAG, e[5] = END_MARK, e[8] = 2;
  writeFile(reader / "flag-2-after-the-end-mark.txt", recordOf(e));
  std::vector<long long> many(MOVE_RECORD_CAPACITY + 1);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = i % 4 == 0 ? 1 : static_cast<long long>(i % 7);
  many[0] = 1;
  writeFile(reader / "901-numbers.txt", recordOf(many));
  many.resize(MOVE_RECORD_CAPACITY);
  writeFile(reader / "900-numbers.txt", recordOf(many));
}

// Records a replay must survive: moves outside the tables (types beyond 37, origins
// off the box), and no end mark, where the replay reads entries 605..608 as one more
// move.
void writeReplayFiles(const Corpus& c) {
  std::vector<long long> e = startUpEntries();
  e[0] = 4;
  const long long wild[][ENTRIES_PER_MOVE] = {{3, 1, 99, 0}, {-1, 0, 22, 0},
                                              {7, 50, 5, 1}, {8, 9, 37, 1},
                                              {0, 0, -5, 0}, {2147483647, -2147483648LL, 30, 1}};
  int at = 1;
  for (const auto& m : wild)
    for (long long v : m) e[at++] = v;
  e[at] = END_MARK;
  writeFile(c.reader / "moves-off-the-tables.txt", recordOf(e));
  e = startUpEntries();
  e[0] = 5;
  for (int k = 1; k <= MAX_RECORDED_MOVES; ++k) {
    const int last = ENTRIES_PER_MOVE * k;
    e[last - 3] = k % BOX_ROWS, e[last - 2] = k % BOX_COLUMNS, e[last - 1] = k % TYPE_SLOTS, e[last] = k % 2;
  }
  writeFile(c.reader / "151-moves-no-end-mark.txt", recordOf(e));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  Corpus c;
  c.engine = fs::path(argv[1]) / "engine";
  c.reader = fs::path(argv[1]) / "reader";
  c.scratch = fs::temp_directory_path() / "talvo-fuzz-seed.txt";
  fs::create_directories(c.engine);
  fs::create_directories(c.reader);

  writeEngineGames(c);
  writeSolvedGames(c);
  writeReaderFiles(c);
  writeReplayFiles(c);

  fs::remove(c.scratch);
  return failed ? 1 : 0;
}
