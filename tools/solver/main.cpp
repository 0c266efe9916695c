// talvo-solve: the shortest solution of a built-in puzzle, written as a record
// file that the game opens and replays.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "ShortestSolver.h"
#include "SolutionRecord.h"
#include "SolverBoard.h"

namespace {

const char* const USAGE =
    "Usage: talvo-solve [--out FILE] [--stats] [--threads N] PUZZLE\n"
    "\n"
    "Finds a solution of built-in puzzle PUZZLE (1..5) with the fewest moves as the\n"
    "game counts them (one-cell steps and clockwise quarter turns), proves that none\n"
    "is shorter, and writes it as a record file that the game opens and replays.\n"
    "\n"
    "  --out FILE   the record file to write (default: puzzlePUZZLE-shortest.txt)\n"
    "  --stats      also print the bound at the start, the states expanded per round\n"
    "               and the time taken\n"
    "  --threads N  search threads (default: one per core)\n"
    "  --help       show this text and exit\n";

int usageError(const std::string& message) {
  std::fprintf(stderr, "talvo-solve: %s\nTry 'talvo-solve --help'.\n", message.c_str());
  return 2;
}

// Whether the file can be created or replaced, checked before a long search.
std::string writeProblem(const std::string& fileName) {
  struct stat st {};
  if (stat(fileName.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (access(fileName.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
  }
  const std::size_t slash = fileName.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "not a directory: " + folder;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

std::string count(long long n) {
  char buf[32];
  if (n >= 10'000'000)
    std::snprintf(buf, sizeof buf, "%.0fM", n / 1e6);
  else if (n >= 10'000)
    std::snprintf(buf, sizeof buf, "%.0fk", n / 1e3);
  else
    std::snprintf(buf, sizeof buf, "%lld", n);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  bool stats = false;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::string puzzleArg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--out" || a == "--threads") {
      if (i + 1 >= argc) return usageError("option " + a + " needs a value");
      const std::string v = argv[++i];
      if (a == "--out") {
        out = v;
      } else {
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || n < 1 || n > 1024) return usageError("bad thread count '" + v + "'");
        threads = static_cast<int>(n);
      }
    } else if (a.rfind("--out=", 0) == 0) {
      out = a.substr(6);
    } else if (a.size() > 1 && a[0] == '-') {
      return usageError("unknown option '" + a + "'");
    } else if (puzzleArg.empty()) {
      puzzleArg = a;
    } else {
      return usageError("only one puzzle number, please");
    }
  }
  if (puzzleArg.empty()) return usageError("which puzzle? give a number 1..5");
  if (puzzleArg.size() != 1 || puzzleArg[0] < '1' || puzzleArg[0] > '5')
    return usageError("puzzle number must be 1..5, not '" + puzzleArg + "'");
  const int puzzle = puzzleArg[0] - '0';
  if (out.empty()) out = "puzzle" + puzzleArg + "-shortest.txt";
  if (out.empty() || out.back() == '/') {
    std::fprintf(stderr, "talvo-solve: cannot write '%s': is a directory\n", out.c_str());
    return 1;
  }
  if (const std::string problem = writeProblem(out); !problem.empty()) {
    std::fprintf(stderr, "talvo-solve: cannot write '%s': %s\n", out.c_str(), problem.c_str());
    return 1;
  }

  const SolverBoard board(puzzle);
  const ShortestSolver solver(board);

  const bool tty = isatty(STDERR_FILENO) != 0;
  long long lastExpanded = 0;
  double lastSeconds = 0, lastLine = -1e9;
  int lastLimit = -1;
  SolveOptions options;
  options.threads = threads;
  options.maxLength = 255;
  // Room for the tables of all searches running at once.
  const long long memory = static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  options.maxStatesPerSearch = std::max(1LL << 20, memory / 2 / threads / 48);
  options.progress = [&](const SolveProgress& p) {
    const double dt = p.seconds - lastSeconds;
    const double rate = dt > 0 ? (p.expanded - lastExpanded) / dt : 0;
    lastExpanded = p.expanded;
    lastSeconds = p.seconds;
    if (!tty && p.limit == lastLimit && p.seconds - lastLine < 10) return;
    lastLimit = p.limit;
    lastLine = p.seconds;
    std::fprintf(stderr, "%sbound %d: tiling %d/%d, %s states, %s states/s, %.0f s%s", tty ? "\r\033[K" : "",
                 p.limit, p.tilingsDone, p.tilingsInRound, count(p.expanded).c_str(),
                 count(static_cast<long long>(rate)).c_str(), p.seconds, tty ? "" : "\n");
    std::fflush(stderr);
  };

  SolveResult r;
  try {
    r = solver.solve(board.start(), options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%stalvo-solve: internal error: %s\n", tty ? "\r\033[K" : "", e.what());
    return 1;
  }
  if (tty) std::fputs("\r\033[K", stderr);

  if (stats) {
    std::printf("puzzle %d\n", puzzle);
    std::printf("  tilings of the goal area: %d\n", r.tilingsTotal);
    std::printf("  bound at the start: %d (pair bound; least tiling sum %d, nearest-goal sum %d)\n", r.startBound,
                r.tilingSumBound, r.plainBound);
    for (const RoundStats& round : r.rounds)
      std::printf("  bound %d: %d tilings searched, %lld states expanded (at most %lld stored by one search), %.1f s\n",
                  round.limit, round.tilings, round.expanded, round.largestSearch, round.seconds);
    std::printf("  states expanded: %lld\n", r.expanded);
    std::printf("  time: %.1f s\n", r.seconds);
  }
  if (r.gaveUp) {
    std::fprintf(stderr, "talvo-solve: puzzle %d: a search ran out of memory; nothing was proved\n", puzzle);
    return 1;
  }
  if (!r.solved) {
    std::fprintf(stderr, "talvo-solve: puzzle %d: no solution of at most %d moves\n", puzzle, options.maxLength);
    return 1;
  }
  const int length = static_cast<int>(r.moves.size());
  if (length > LONGEST_RECORD) {
    std::fprintf(stderr,
                 "talvo-solve: puzzle %d: the shortest solution has %d moves, more than the %d a record holds\n",
                 puzzle, length, LONGEST_RECORD);
    return 1;
  }
  // The game itself checks the solution: every move made with the player's
  // gestures and accepted, and the goal test finds the goal area full.
  PlayedGame game(board);
  if (!game.playAll(r.moves) || !game.goalTest()) {
    std::fprintf(stderr, "talvo-solve: puzzle %d: the game does not accept the solution: %s\n", puzzle,
                 game.failure().empty() ? "the goal area is not full" : game.failure().c_str());
    return 1;
  }
  if (const std::string problem = saveRecord(game, out); !problem.empty()) {
    std::fprintf(stderr, "talvo-solve: cannot write '%s': %s\n", out.c_str(), problem.c_str());
    return 1;
  }
  std::printf("puzzle %d: %d moves, none shorter; record written to %s\n", puzzle, length, out.c_str());
  return 0;
}
