// talvo-solve: the shortest solution of a built-in puzzle or a puzzle file, written as a
// record file (or a game file) that the game opens and replays; and new puzzles, generated
// with their shortest proved.
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "records/PuzzleFile.h"
#include "records/RecordText.h"
#include "solver/GameReview.h"
#include "solver/Hint.h"
#include "solver/PuzzleGenerator.h"
#include "solver/RecordPosition.h"
#include "solver/SolutionRecord.h"
#include "solver/UsableCores.h"
#include "talvo/Notice.h"

using namespace talvo::model;
using namespace talvo::records;

namespace {

using namespace talvo::solver;

// The exit statuses, each listed in the usage and in the manual page.
constexpr int EXIT_WRITTEN = 0;
constexpr int EXIT_FAILED = 1;  // locked, a file or record refused, no proof within the caps, stdout failed
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_OUT_OF_MEMORY = 3;
constexpr int EXIT_TOO_LONG_FOR_A_RECORD = 4;

// One string made of adjacent literals. The ranges and counts it names (1..5, 1..10000, 255, 151
// moves) are also enforced in the code below, so a change to a limit there has to be made here
// too.
const char* const USAGE =
    "Usage: talvo-solve [--out FILE] [--stats] [--threads N] PUZZLE\n"
    "       talvo-solve [--out FILE] [--stats] [--threads N] --from RECORD\n"
    "       talvo-solve [--out FILE] [--stats] [--threads N] --puzzle FILE\n"
    "       talvo-solve --hint [--stats] [--threads N]\n"
    "                   (PUZZLE | --from RECORD | --puzzle FILE)\n"
    "       talvo-solve --review RECORD [--stats] [--threads N]\n"
    "       talvo-solve --generate COUNT --seed S [--min-moves A] [--max-moves B]\n"
    "                   [--threads N] --out-dir DIR\n"
    "\n"
    "Finds a solution of built-in puzzle PUZZLE (1..5) with the fewest moves as the\n"
    "game counts them (one-cell steps and clockwise quarter turns), proves that none\n"
    "is shorter, and writes it as a record file that the game opens and replays.\n"
    "With --from, the same from the position after the moves of a saved game: the\n"
    "record written holds the game's moves and then the shortest way on. A position\n"
    "from which the goal area can no longer be filled is reported as locked.\n"
    "With --puzzle, the same for a puzzle file: its game file is written (the puzzle\n"
    "with its proven shortest, then the record). --from also takes a puzzle file or\n"
    "the game file of one. --generate writes COUNT new puzzle files, each solvable\n"
    "with a proven shortest of A to B moves and none like another; the same seed\n"
    "writes the same files on every machine.\n"
    "\n"
    "  --out FILE     the record file to write (default: puzzlePUZZLE-shortest.txt,\n"
    "                 with --from the record's name with -shortest before .txt)\n"
    "  --from RECORD  start from the position the record file's moves lead to\n"
    "  --puzzle FILE  solve the puzzle of a puzzle file (default --out: the file's\n"
    "                 name with -shortest before .txt)\n"
    "  --generate COUNT  write COUNT generated puzzles (1..10000) into --out-dir\n"
    "  --seed S       the generator's seed, 0..18446744073709551615\n"
    "  --min-moves A  the least shortest a generated puzzle has (default 1)\n"
    "  --max-moves B  the most (default 100, at most 255)\n"
    "  --out-dir DIR  the folder for the generated puzzle-S-K.txt files\n"
    "  --hint         write no record: print the first answer as soon as it is known\n"
    "                 (first: MOVE, at most N moves, T s), then the proof\n"
    "                 (shortest: N moves, T s) and the first move of the shortest way\n"
    "  --review RECORD  write no record: review the saved game against the shortest:\n"
    "                 review: M moves, shortest from the start N, K over\n"
    "                 (or: not solved, N from the goal; or: not solved, locked after\n"
    "                 move J), then for each run of moves that are not shortest\n"
    "                 detour: moves A-B, +C (what they cost; locked when they lead\n"
    "                 into the lock); A-B even when A is B\n"
    "  --stats        also print the bound at the start, the states expanded per\n"
    "                 round and the time taken\n"
    "  --threads N    search threads (default: one per core this process may use)\n"
    "  --help         show this text and exit (also --help-all: talvo-solve takes\n"
    "                 no toolkit options)\n"
    "  --version      show the version, the copyright and the licence, and exit\n"
    "  --license      show the licence's terms and exit\n"
    "  --             the end of the options: what follows is PUZZLE\n"
    "\n"
    "The searches use at most half of the physical memory, and half of what the\n"
    "address-space limit (ulimit -v) leaves.\n"
    "\n"
    "Exit status:\n"
    "  0  the solution was found, proved shortest and written (the puzzles generated;\n"
    "     with --review: the review was printed)\n"
    "  1  the position is locked, the record or the output file was refused, no\n"
    "     proof was found, or the standard output could not be written\n"
    "  2  the command line is wrong\n"
    "  3  out of memory: the search needed more than it may use; nothing is written\n"
    "  4  the shortest solution is proved, but the game with it has more moves than a\n"
    "     record holds (151); it is printed, nothing is written\n";

// The text goes to stderr and the status comes back, so a caller can return the call itself. It
// ends nothing on its own.
int usageError(const std::string& message) {
  std::fprintf(stderr, "talvo-solve: %s\nTry 'talvo-solve --help'.\n", message.c_str());
  return EXIT_USAGE;
}

// The words of records/'s errors. The program speaks English under every locale: its own
// texts are English, and a message never mixes two languages.
std::string recordErrorText(const RecordError& e) {
  // Both are fetched before the switch because the cases share them. A code that carries no number
  // or subject leaves the value unused.
  const std::string subject = e.shownSubject();
  const std::string number = std::to_string(e.number());
  switch (e.code()) {
    case RecordErrorCode::CannotOpen:
      return "Cannot open the file " + subject;
    case RecordErrorCode::CannotCreate:
      return "Cannot create the file " + subject;
    case RecordErrorCode::ReadOnly:
      return "The file " + subject + " is read-only";
    case RecordErrorCode::IndexOutOfRange:
      return "List index out of bounds (" + number + ")";
    case RecordErrorCode::NotAnInteger:
      return "'" + subject + "' is not an integer";
    case RecordErrorCode::NotARegularFile:
      return "The file " + subject + " cannot be opened: it is not a regular file";
    case RecordErrorCode::TooLarge:
      return "The file " + subject + " is too large to open (a record file has at most " + number + " KiB)";
    case RecordErrorCode::NoNumber:
      return "The first line of the file " + subject + " holds no number (it is not a record file)";
  }
  // Every case returns, so this is reached only by a code that has no case here. The switch has no
  // default, which lets a compiler point out a newly added code.
  return e.what();
}

// The words of a puzzle file's refusal: the file, the line, and what is wrong there.
std::string puzzleErrorText(const PuzzleFileError& e) {
  // The text is made visible and put in quotes once, so the cases below add no quotes of their
  // own. It is therefore never empty; a case that must know whether there was a text asks e.text()
  // instead.
  const std::string text = "'" + visibleText(e.text()) + "'";
  const std::string number = std::to_string(e.number());
  const std::string other = std::to_string(e.other());
  std::string why;
  switch (e.fault()) {
    case PuzzleFault::NotAPuzzleFile:
      why = "not a puzzle file (its first line must be " + std::string(PUZZLE_FILE_HEADER) + ")";
      break;
    case PuzzleFault::NewerVersion:
      why = "a puzzle file of another version: " + text;
      break;
    case PuzzleFault::BadLine:
      why = "a line of the wrong form: " + text;
      break;
    case PuzzleFault::BadNumber:
      why = text + " is not a number in its range";
      break;
    case PuzzleFault::NotUtf8:
      why = "the name is not UTF-8 text";
      break;
    case PuzzleFault::RepeatedLine:
      why = "a second " + text + " line";
      break;
    case PuzzleFault::TenthPiece:
      why = "a tenth piece (a puzzle has nine)";
      break;
    case PuzzleFault::TypeOutOfRange:
      why = "type " + number + " is not a piece type (1..36)";
      break;
    case PuzzleFault::SameFamily:
      why = "type " + number + " turns into type " + other + ", which is in play already";
      break;
    case PuzzleFault::OutsideCompartment:
      why = "type " + number + " does not lie in the left compartment";
      break;
    case PuzzleFault::Overlap:
      why = "type " + number + " lies on type " + other;
      break;
    case PuzzleFault::Gap:
      why = "the pieces leave cell (" + number + ", " + other + ") of the left compartment empty";
      break;
    case PuzzleFault::MissingLine:
      // For the word piece the sentence turns plural and gains a count: with number 4 it ends
      // "without its 'piece' lines (4 of nine found)". Other texts get just "line".
      why = "the file ends without its " + text + " line" +
            (e.text() == "piece" ? "s (" + number + " of nine found)" : "");
      break;
    case PuzzleFault::BadRecord:
      // The detail is added only when the error carries one. The raw text is tested since the
      // quoted copy holds two quote marks even for an empty one.
      why = "not the record of a game on this puzzle" + (e.text().empty() ? "" : ": " + text);
      break;
  }
  return visibleText(e.fileName()) + ", line " + std::to_string(e.line()) + ": " + why;
}

// Whether the file can be created or replaced, checked before a long search as the save
// will check it: a file nobody may write is refused even as root.
std::string writeProblem(const std::string& fileName) {
  struct stat st {};
  // An existing target is judged by itself and a missing one by its folder, further down. The
  // directory test comes before the regular-file test to give the more exact message, for a
  // directory would fail both.
  if (stat(fileName.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    // The error object is built here only for its wording, so this early refusal reads the same as
    // the one for a ReadOnly error met later.
    if (!mayReplace(fileName)) return recordErrorText(ReadOnlyError(fileName));
    return {};
  }
  // The folder that would have to hold the new file: "a.txt" gives ".", "/a.txt" gives "/", and
  // "d/a.txt" gives "d". Without the case for a slash at 0 the folder of "/a.txt" would be an
  // empty string.
  const std::size_t slash = fileName.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "not a directory: " + folder;
  // Creating an entry in a folder needs both write and search permission on it, so either one
  // missing counts as a problem. errno is read at once, before another call can change it.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

// Shortens a count for the progress line: 9999 stays "9999", 12345 becomes "12k" and 25000000
// becomes "25M". The larger limit is tested first, and each suffix starts at ten of its units, so
// at least two digits remain.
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

// NAME.txt (any folder) -> NAME-shortest.txt in the current folder.
std::string shortestNameFor(const std::string& record) {
  // Everything up to the last slash is dropped, so "games/a.txt" becomes "a.txt" here and
  // "a-shortest.txt" at the end. The result lands in the current folder, not beside the source.
  std::string name =
      record.substr(record.find_last_of('/') == std::string::npos ? 0 : record.find_last_of('/') + 1);
  // The size must exceed 4, so a file named just ".txt" keeps its name and gives
  // ".txt-shortest.txt" rather than losing everything before the suffix.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) name.resize(name.size() - 4);
  return name + "-shortest.txt";
}

// The command line as read. An empty string means the option was not given, and checkCombination
// decides from that which mode is asked for and whether the rest fits it.
struct Arguments {
  std::string out;
  std::string from;
  // The puzzle number as typed, kept as text until checkCombination has proved it to be one digit.
  // The value of --puzzle goes into puzzleFile, not here.
  std::string puzzle;
  std::string puzzleFile;
  // --generate: 0 when not asked.
  long generate = 0;
  // Kept as text because the generated names repeat it as typed. generateMain turns it into a
  // number after checkCombination has checked its digits and size.
  std::string seed;
  // checkCombination compares this and maxMoves with their defaults to notice that they were
  // given, so a new default must be changed there as well.
  int minMoves = 1;
  int maxMoves = 100;
  std::string outDir;
  std::string review;
  bool stats = false;
  bool hint = false;
  int threads = usableCores();
};

// The value `v` of option `a`, taken into args; what is wrong with it, else empty.
std::string takeValue(const std::string& a, const std::string& v, Arguments& args) {
  // strtol leaves this at the first character it did not read. Each numeric branch wants it at the
  // end of the text, so "12x" is refused.
  char* end = nullptr;
  if (a == "--out") {
    args.out = v;
  } else if (a == "--from") {
    args.from = v;
  } else if (a == "--puzzle") {
    args.puzzleFile = v;
  } else if (a == "--out-dir") {
    args.outDir = v;
  } else if (a == "--seed") {
    args.seed = v;
  } else if (a == "--generate") {
    // The empty text is tested apart, since strtol stops at its end and would pass the *end test
    // with 0 read. A number too large for long comes back as the largest long and fails the range
    // test.
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < 1 || n > 10000) return "bad puzzle count '" + v + "' (1..10000)";
    args.generate = n;
  } else if (a == "--min-moves" || a == "--max-moves") {
    // One branch serves both ends of the range, and the conditional below picks the field to set.
    // Whether the least is above the most is seen only in checkCombination, when both are known.
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < 1 || n > 255) return "bad " + a + " '" + v + "' (1..255)";
    (a == "--min-moves" ? args.minMoves : args.maxMoves) = static_cast<int>(n);
  } else if (a == "--review") {
    args.review = v;
  } else {
    // The last branch takes --threads without testing for it, as parseArguments passes on a fixed
    // list of names. An option added to that list needs its own branch before this one, or its
    // value would be read as a thread count.
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < 1 || n > 1024) return "bad thread count '" + v + "'";
    args.threads = static_cast<int>(n);
  }
  return {};
}

// Whether the options given go together; what is wrong, else empty.
std::string checkCombination(const Arguments& args) {
  // The modes are told apart from the most special to the plainest: generating, reviewing, a
  // puzzle file, then a number or a record. Each returns on its own, so the tests further down may
  // assume the earlier modes are out.
  if (args.generate > 0) {
    if (!args.from.empty() || !args.puzzle.empty() || !args.puzzleFile.empty() || args.hint ||
        !args.out.empty())
      return "--generate takes no puzzle, --from, --puzzle, --hint or --out";
    if (args.seed.empty()) return "--generate needs --seed S";
    if (args.outDir.empty()) return "--generate needs --out-dir DIR";
    // The seed must fit 64 unsigned bits, and this is tested on the text. Up to 19 digits always
    // fit; at 20 digits both strings have equal length, so their text order is their numeric
    // order, and 18446744073709551616 is refused for its last digit. This is what lets
    // generateMain convert it without an overflow.
    if (args.seed.find_first_not_of("0123456789") != std::string::npos || args.seed.size() > 20 ||
        (args.seed.size() == 20 && args.seed > "18446744073709551615"))
      return "bad seed '" + args.seed + "' (0..18446744073709551615)";
    if (args.minMoves > args.maxMoves) return "--min-moves is above --max-moves";
    return {};
  }
  // Past this point nothing is generated. The two move limits count as given when they differ from
  // their defaults, 1 and 100.
  if (!args.seed.empty() || !args.outDir.empty() || args.minMoves != 1 || args.maxMoves != 100)
    return "--seed, --min-moves, --max-moves and --out-dir go with --generate";
  if (!args.review.empty()) {
    if (!args.puzzle.empty() || !args.from.empty() || !args.puzzleFile.empty())
      return "--review takes a record alone: no puzzle, --from or --puzzle";
    if (args.hint) return "give --hint or --review, not both";
    if (!args.out.empty()) return "--review writes no record: no --out with it";
    return {};
  }
  if (!args.puzzleFile.empty()) {
    if (!args.from.empty() || !args.puzzle.empty()) return "--puzzle FILE takes no puzzle number or --from";
    return {};
  }
  // From here exactly one of the two may be set: both are refused first, then neither, and only
  // then is the number itself looked at. So a bare command line is asked which puzzle it wants
  // instead of being told that an empty number is wrong.
  if (!args.from.empty() && !args.puzzle.empty()) return "give a puzzle number or --from RECORD, not both";
  if (args.from.empty() && args.puzzle.empty())
    return "which puzzle? give a number 1..5, --from RECORD or --puzzle FILE";
  if (args.from.empty() && (args.puzzle.size() != 1 || args.puzzle[0] < '1' || args.puzzle[0] > '5'))
    return "puzzle number must be 1..5, not '" + args.puzzle + "'";
  return {};
}

// The command line; an empty string when it is sound, else what is wrong with it. --help,
// --version and --license set `help`, `version` or `licence`: nothing else is looked at.
std::string parseArguments(int argc, char** argv, Arguments& args, bool& help, bool& version, bool& licence) {
  // Set by "--". Afterwards every argument counts as the puzzle, even one that starts with a dash.
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A lone "-" and an empty argument are not taken for options. They are stored as the puzzle
    // and left for checkCombination to judge.
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      if (!args.puzzle.empty()) return "only one puzzle number, please";
      args.puzzle = a;
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h" || a == "--help-all") {
      // Returning at once means that nothing after --help can spoil it, while a mistake before it
      // is still reported: "--foo --help" is a usage error. The same holds for --version and
      // --license. checkCombination is not reached either, so args may be incomplete.
      help = true;
      return {};
    } else if (a == "--version") {
      version = true;
      return {};
    } else if (a == "--license") {
      licence = true;
      return {};
    } else if (a == "--hint") {
      args.hint = true;
    } else if (a == "--stats") {
      args.stats = true;
    } else if (a == "--out" || a == "--threads" || a == "--from" || a == "--puzzle" || a == "--generate" ||
               a == "--seed" || a == "--min-moves" || a == "--max-moves" || a == "--out-dir" ||
               a == "--review") {
      // The next argument is the value whatever it looks like, so "--out --stats" names a file
      // "--stats". The index moves on past it, so the loop does not read it a second time.
      if (i + 1 >= argc) return "option " + a + " needs a value";
      const std::string v = argv[++i];
      if (std::string why = takeValue(a, v, args); !why.empty()) return why;
    } else if (a.rfind("--out=", 0) == 0) {
      // The number is the length of the prefix, "--out=" being 6 characters. Only --out, --from
      // and --review have this form; "--seed=5" falls through to the unknown options.
      args.out = a.substr(6);
    } else if (a.rfind("--from=", 0) == 0) {
      args.from = a.substr(7);
    } else if (a.rfind("--review=", 0) == 0) {
      args.review = a.substr(9);
    } else {
      return "unknown option '" + a + "'";
    }
  }
  // The options may come in any order, so how they go together can be judged only after the last
  // one has been read.
  return checkCombination(args);
}

// The game to go on from: the puzzle's start, or the saved game's moves played through
// the game's model.
RecordedGame gameToSolve(const Arguments& args) {
  // Failures to read come back as fields of the result, here as in the branch for puzzle files
  // below. The caller therefore has to look at puzzleError, readError and error before it touches
  // board or game.
  if (!args.from.empty()) return playRecordFile(args.from);
  RecordedGame recorded;
  if (!args.puzzleFile.empty()) {
    try {
      // Both kinds of exception are stored rather than passed on, so that solveMain reports a bad
      // puzzle file along the same path as a bad record. On either one board and game have not
      // been set.
      recorded.puzzleFile = readPuzzleFile(args.puzzleFile);
    } catch (const RecordError& e) {
      recorded.readError = e;
      return recorded;
    } catch (const PuzzleFileError& e) {
      recorded.puzzleError = e;
      return recorded;
    }
    recorded.puzzle = NOT_BUILT_IN;
    // The board comes first because the game is built from it. Its pieces come from the file,
    // whereas a built-in puzzle's board is made from the number.
    recorded.board = std::make_unique<SolverBoard>(recorded.puzzleFile->pieces);
    recorded.game = std::make_unique<PlayedGame>(*recorded.board);
    return recorded;
  }
  // checkCombination has let through only a single character from '1' to '5', so the subtraction
  // gives the number itself: '3' - '0' is 3.
  recorded.puzzle = args.puzzle[0] - '0';
  recorded.board = std::make_unique<SolverBoard>(recorded.puzzle);
  recorded.game = std::make_unique<PlayedGame>(*recorded.board);
  return recorded;
}

// The search's options: the threads asked for, no time limit, room for the tables of all
// searches running at once, and a progress line on stderr (rewritten in place on a terminal,
// else a line per bound or every ten seconds).
HintOptions searchOptions(int threads, bool tty) {
  HintOptions options;
  options.threads = threads;
  options.timeLimit = 1e12;
  options.maxRounds = 255;
  // All the process's budget (the engine keeps to it).
  options.memoryLimit = std::numeric_limits<std::size_t>::max();
  options.progressEvery = 0.5;
  // What the progress line remembers from one call to the next. A limit of -1 matches no bound, so
  // the first call of a search is printed even when stderr is not a terminal.
  struct Last {
    long long states = 0;
    double seconds = 0, line = -1e9;
    int limit = -1;
  };
  // std::function may copy its callable, and the shared pointer makes all copies work on one Last.
  // It also lets the lambda change the values without being mutable.
  options.progress = [tty, last = std::make_shared<Last>()](const HintProgress& p) {
    if (p.phase != HintPhase::Search) return;
    // The speed since the previous call, not the average of the whole run: 300000 more states
    // within 0.5 s give 600000, shown as "600k". A call that comes with no time gone by gives 0
    // instead of dividing by zero.
    const double dt = p.seconds - last->seconds;
    const double rate = dt > 0 ? (p.states - last->states) / dt : 0;
    // Noted before the possible early return, so the speed covers the time since the last call
    // even when no line was printed for that call.
    last->states = p.states;
    last->seconds = p.seconds;
    // Away from a terminal a line is printed when the bound changes or ten seconds after the last
    // one, which keeps a log short. On a terminal each call rewrites the same line.
    if (!tty && p.bound == last->limit && p.seconds - last->line < 10) return;
    last->limit = p.bound;
    last->line = p.seconds;
    // On a terminal the line starts with a return to the first column and an erase, and it has no
    // newline at its end. Whoever prints next must therefore clear it first, as prove and
    // solveMain do.
    std::fprintf(stderr, "%sbound %d: tiling %d/%d, %s states, %s states/s, %.0f s%s", tty ? "\r\033[K" : "",
                 p.bound, p.tilingsDone, p.tilingsInRound, count(p.states).c_str(),
                 count(static_cast<long long>(rate)).c_str(), p.seconds, tty ? "" : "\n");
    std::fflush(stderr);
  };
  return options;
}

// "step right of type 11 at (3, 0)": the move and where the piece stands before it.
std::string moveText(const HintMove& m) {
  // A starting value for the sake of a kind without a case; the five kinds below each set their
  // own text.
  const char* what = "turn";
  switch (m.kind) {
    case MoveKind::Turn:
      what = "turn";
      break;
    case MoveKind::Down:
      what = "step down";
      break;
    case MoveKind::Up:
      what = "step up";
      break;
    case MoveKind::Right:
      what = "step right";
      break;
    case MoveKind::Left:
      what = "step left";
      break;
  }
  return std::string(what) + " of type " + std::to_string(m.before.type) + " at (" +
         std::to_string(m.before.row) + ", " + std::to_string(m.before.col) + ")";
}

// Prints to standard output whatever the outcome, since solveMain calls it before reportUnsolved.
// The rounds thus stay visible for a search that ran out of memory or gave up.
void printStats(const std::string& what, const HintResult& r, int threads) {
  std::printf("%s\n", what.c_str());
  std::printf("  search threads: %d\n", threads);
  if (r.stats.tilings > 0) {
    std::printf("  tilings of the goal area: %d\n", r.stats.tilings);
    std::printf("  bound at the start: %d (pair bound; least tiling sum %d, nearest-goal sum %d)\n",
                r.stats.pairBound, r.stats.tilingSumBound, r.stats.nearestSumBound);
  }
  std::printf("  positions explored by the lock check: %lld\n", r.stats.lockCheckStates);
  for (const HintRound& round : r.stats.rounds)
    std::printf(
        "  bound %d: %d tilings searched, %lld states expanded (at most %lld stored by one search), %.1f s\n",
        round.limit, round.tilings, round.expanded, round.largestSearch, round.seconds);
  std::printf("  states expanded: %lld\n", r.states);
  std::printf("  time: %.1f s\n", r.seconds);
}

// A message and the exit status for anything but a proven solution; 0 to go on.
int reportUnsolved(const std::string& what, const HintResult& r) {
  // EXIT_WRITTEN stands for "go on" here, and nothing is printed with it. Running out of memory
  // has its own status, so a script can tell it from a position that is locked.
  switch (r.outcome) {
    case HintOutcome::Solved:
      return EXIT_WRITTEN;
    case HintOutcome::Locked:
      std::fprintf(stderr,
                   "talvo-solve: %s: locked: no sequence of moves from this position fills the goal area\n",
                   what.c_str());
      return EXIT_FAILED;
    case HintOutcome::Invalid:
      std::fprintf(stderr, "talvo-solve: %s: not a position of the puzzle: %s\n", what.c_str(),
                   r.message.c_str());
      return EXIT_FAILED;
    case HintOutcome::OutOfMemory:
      std::fprintf(
          stderr,
          "talvo-solve: %s: out of memory: %s; proved only that no solution has fewer than %d moves\n",
          what.c_str(), r.message.c_str(), r.atLeast);
      return EXIT_OUT_OF_MEMORY;
    case HintOutcome::Cancelled:
    // These two leave the switch for the shared message below, which says "stopped" when the
    // result brings no message. What was proved is still told: atLeast is the least number of
    // moves a solution can have.
    case HintOutcome::GaveUp:
      break;
  }
  std::fprintf(stderr, "talvo-solve: %s: %s; proved only that no solution has fewer than %d moves\n",
               what.c_str(), r.message.empty() ? "stopped" : r.message.c_str(), r.atLeast);
  return EXIT_FAILED;
}

// The game itself checks the solution: every move made through its move API and accepted,
// and the goal test finds the goal area full; then the record is written.
int writeSolution(const std::string& what, PlayedGame& game, int played, const HintResult& r,
                  const std::string& out, std::optional<PuzzleDescription> puzzleFile) {
  const int length = r.length();
  // The record holds the moves already played as well as the new ones. With room for 151, a game
  // of 100 moves whose shortest way on takes 60 is too long, though the 60 alone would fit.
  if (played + length > LONGEST_RECORD) {
    // The answer is proved: it is said, though no record can hold the game with it.
    std::printf("shortest: %d moves from here; the record would hold %d\n", length, played + length);
    std::fprintf(stderr, "talvo-solve: %s: not written: a record holds at most %d moves\n", what.c_str(),
                 LONGEST_RECORD);
    return EXIT_TOO_LONG_FOR_A_RECORD;
  }
  // The game is driven by SearchMove, so of each HintMove only the piece and the kind are carried
  // over.
  std::vector<SearchMove> moves;
  for (const HintMove& m : r.moves) moves.push_back({m.piece, m.kind});
  // The moves are added to the game that already holds the played ones, which is why the saved
  // record has both. The goal test runs only when every move was accepted; so an empty failure()
  // below means that the moves were fine but the goal area was not full.
  if (!game.playAll(moves) || !game.goalTest()) {
    std::fprintf(stderr, "talvo-solve: %s: the game does not accept the solution: %s\n", what.c_str(),
                 game.failure().empty() ? "the goal area is not full" : game.failure().c_str());
    return EXIT_FAILED;
  }
  // A game on a puzzle file from its start proves the puzzle's shortest.
  if (puzzleFile && played == 0) puzzleFile->shortest = length;
  // Both saves hand back a problem instead of throwing it, and an empty one means that the file is
  // written. A puzzle file's game is saved together with its puzzle, a built-in one's as a plain
  // record.
  if (const auto problem =
          puzzleFile ? savePuzzleGameRecord(*puzzleFile, game, out) : saveRecord(game, out)) {
    std::fprintf(stderr, "talvo-solve: cannot write '%s': %s\n", out.c_str(),
                 recordErrorText(*problem).c_str());
    return EXIT_FAILED;
  }
  std::printf("%s: %d moves, none shorter; record written to %s\n", what.c_str(), length, out.c_str());
  return EXIT_WRITTEN;
}

// The generated puzzles, each written as soon as it is proved: a run stopped half-way keeps
// those it found. The files' names and bytes depend on the seed and the range alone.
int generateMain(const Arguments& args) {
  std::error_code ignored;
  // The error is dropped because the next test decides: a folder that exists already is as good as
  // one just made, and whatever else went wrong shows in there being no folder.
  std::filesystem::create_directories(args.outDir, ignored);
  if (!std::filesystem::is_directory(args.outDir)) {
    std::fprintf(stderr, "talvo-solve: cannot write into '%s': not a directory\n", args.outDir.c_str());
    return EXIT_FAILED;
  }
  GeneratorOptions options;
  options.minMoves = args.minMoves;
  options.maxMoves = args.maxMoves;
  options.threads = args.threads;
  // The counter is meant to be rewritten in place, so it is set up only when stderr is a terminal;
  // a log gets no progress at all.
  const bool tty = isatty(STDERR_FILENO) != 0;
  if (tty)
    options.progress = [](const GeneratorProgress& p) {
      std::fprintf(stderr, "\r\033[Kstart %lld judged, %d kept", p.candidates, p.found);
      std::fflush(stderr);
    };
  // Cannot throw: checkCombination has made sure of digits alone and of a value within 64 bits.
  const std::uint64_t seed = std::stoull(args.seed);
  // A single generator serves the whole run. Each next() goes on from where the last one stopped,
  // so the order of the calls decides which puzzle gets which number.
  PuzzleGenerator generator(seed, options);
  // At least three digits, and as many as COUNT has: 50 puzzles start at 001, 10000 start at
  // 00001. All names of a run have the same length and so sort in the order of their making.
  const int width = std::max<int>(3, static_cast<int>(std::to_string(args.generate).size()));
  for (long k = 1; k <= args.generate; ++k) {
    // An empty result ends the run, and the generator's outcome then chooses between the two
    // statuses. The files of earlier turns of the loop remain.
    const std::optional<GeneratedPuzzle> found = generator.next();
    if (tty) std::fputs("\r\033[K", stderr);
    if (!found) {
      std::fprintf(stderr, "talvo-solve: generating: %s\n", generator.failure().c_str());
      return generator.outcome() == GeneratorOutcome::OutOfMemory ? EXIT_OUT_OF_MEMORY : EXIT_FAILED;
    }
    std::string number = std::to_string(k);
    // For k = 7 and a width of 3 two zeros go in front, "007". With the seed 42 the puzzle is then
    // named "42-007" and its file "puzzle-42-007.txt".
    number.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(number.size()))), '0');
    const PuzzleDescription puzzle = found->description(args.seed + "-" + number);
    const std::string file = args.outDir + "/puzzle-" + args.seed + "-" + number + ".txt";
    try {
      writePuzzleFile(puzzle, file);
    } catch (const RecordError& e) {
      std::fprintf(stderr, "talvo-solve: cannot write '%s': %s\n", file.c_str(), recordErrorText(e).c_str());
      return EXIT_FAILED;
    }
    std::printf("%s: shortest %d moves (start %lld of the seed)\n", file.c_str(), found->shortest,
                found->candidate);
    // Output to a pipe or a file is held in a buffer. Flushing here shows each name when its file
    // is there, and a run broken off later has still named the files it wrote.
    std::fflush(stdout);
  }
  std::printf("%ld puzzles written, %lld starts judged\n", args.generate, generator.candidates());
  return EXIT_WRITTEN;
}

// The solver of the game's puzzle: a built-in one's, or a puzzle file's pieces'.
std::unique_ptr<HintEngine> engineFor(const RecordedGame& recorded) {
  // The choice rests on puzzleFile, not on the number, because a record may belong to a puzzle
  // file too. The board is used in the first case, so the game must have been read without an
  // error.
  return recorded.puzzleFile ? std::make_unique<HintEngine>(recorded.board->startPieces())
                             : std::make_unique<HintEngine>(recorded.puzzle);
}

// LOCKED_DISTANCE is a mark, not a count of moves, and is turned into a word before it can be
// printed as a number.
std::string distanceText(int d) { return d == LOCKED_DISTANCE ? "locked" : std::to_string(d); }

// The review of a saved game: its summary line, then a line for each detour.
int reviewMain(const Arguments& args) {
  const RecordedGame recorded = playRecordFile(args.review);
  // Handled apart from the other errors because its text already begins with the file's name and
  // the line; the ones below get the name put in front.
  if (recorded.puzzleError) {
    std::fprintf(stderr, "talvo-solve: %s\n", puzzleErrorText(*recorded.puzzleError).c_str());
    return EXIT_FAILED;
  }
  if (recorded.readError || !recorded.error.empty()) {
    const std::string why = recorded.readError ? recordErrorText(*recorded.readError) : recorded.error;
    std::fprintf(stderr, "talvo-solve: %s: %s\n", args.review.c_str(), why.c_str());
    return EXIT_FAILED;
  }
  // Declared outside the try block since everything printed further down is taken from it.
  GameReview r;
  try {
    // This pointer owns the engine, and the reference below lasts only as long as it does. Both
    // stay in scope until reviewGame has returned.
    const std::unique_ptr<HintEngine> built = engineFor(recorded);
    const HintEngine& engine = *built;
    HintOptions options = searchOptions(args.threads, false);
    // Many short searches: a progress line of each would say little.
    options.progress = {};
    r = reviewGame(engine, positionsAlong(*recorded.board, recorded.moves), options);
  } catch (const std::bad_alloc&) {
    // bad_alloc is a std::exception too, so without this clause before the next one it would be
    // called an internal error and end with status 1. Passed on, it reaches main and ends with
    // status 3.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo-solve: internal error: %s\n", e.what());
    return EXIT_FAILED;
  }
  const int m = r.moves();
  const std::string moves = std::to_string(m) + (m == 1 ? " move" : " moves");
  // Three outcomes print a summary and go on to the detours; the other three return from inside
  // the switch. So nothing below runs for a review that was not completed.
  switch (r.outcome) {
    case ReviewOutcome::Solved:
      std::printf("review: %s, shortest from the start %d, %d over\n", moves.c_str(), r.distances.front(),
                  r.over);
      break;
    case ReviewOutcome::Unfinished:
      std::printf("review: %s, not solved, %d from the goal\n", moves.c_str(), r.distances.back());
      break;
    case ReviewOutcome::Locked:
      std::printf("review: %s, not solved, locked after move %d\n", moves.c_str(), r.lockedAfter);
      break;
    case ReviewOutcome::OutOfMemory:
      std::fprintf(stderr, "talvo-solve: %s: out of memory: %s\n", args.review.c_str(), r.message.c_str());
      return EXIT_OUT_OF_MEMORY;
    case ReviewOutcome::Cancelled:
    case ReviewOutcome::Failed:
      std::fprintf(stderr, "talvo-solve: %s: no review: %s\n", args.review.c_str(), r.message.c_str());
      return EXIT_FAILED;
  }
  for (const ReviewDetour& d : r.detours) {
    if (d.locked)
      std::printf("detour: moves %d-%d, locked\n", d.first, d.last);
    else
      std::printf("detour: moves %d-%d, +%d\n", d.first, d.last, d.cost);
  }
  // The additional lines come after the summary and the detours, which therefore look the same
  // with and without --stats.
  if (args.stats) {
    std::printf("review of %s (puzzle %d)\n", args.review.c_str(), recorded.puzzle);
    std::printf("  search threads: %d\n", args.threads);
    std::string along;
    // Each distance brings its own leading space, which is why the format below has none after the
    // colon: " 5 4 locked" is printed as "distances: 5 4 locked".
    for (const int d : r.distances) along += " " + distanceText(d);
    std::printf("  distances:%s\n", along.c_str());
    for (const ReviewDetour& d : r.detours)
      if (d.shortest)
        std::printf("  before move %d the shortest move was %s\n", d.first, moveText(*d.shortest).c_str());
    std::printf("  searches: %d\n", r.searches);
    std::printf("  time: %.1f s\n", r.seconds);
  }
  return EXIT_WRITTEN;
}

// The shortest solution from where the game stands, its first move said at once for --hint;
// false, with the reason said, on an internal error.
bool prove(const RecordedGame& recorded, const Arguments& args, bool tty, HintResult& r) {
  try {
    const std::unique_ptr<HintEngine> engine = engineFor(recorded);
    HintOptions options = searchOptions(args.threads, tty);
    // The search may offer better lines later on, but only the first is to be printed. The
    // callback holds this by reference, which works because solve() is called within the same
    // block.
    bool firstSaid = false;
    if (args.hint)
      options.lineFound = [&](const HintLine& line) {
        // A line without moves has no front() to show. It does not count as said, so a later one
        // can still be printed.
        if (firstSaid || line.moves.empty()) return;
        firstSaid = true;
        if (tty) std::fputs("\r\033[K", stderr);
        std::printf("first: %s, at most %d moves, %.3f s\n", moveText(line.moves.front()).c_str(),
                    line.length(), line.seconds);
        // Without the flush a reader at the other end of a pipe would see the first answer only
        // when the buffer fills or the program ends, long after it was known.
        std::fflush(stdout);
      };
    // The position is the one the game has now, after any moves of a saved game, so the way found
    // continues from there and not from the puzzle's start.
    r = engine->solve(recorded.game->state().position(), options);
    // A result of length 0 means that the goal area is already full, and there is no first move to
    // name.
    if (args.hint && r.outcome == HintOutcome::Solved && !firstSaid && r.length() > 0)
      // Proved before any line was offered (a near goal found by the lock check).
      std::printf("first: %s, at most %d moves, %.3f s\n", moveText(r.moves.front()).c_str(), r.length(),
                  r.seconds);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%stalvo-solve: internal error: %s\n", tty ? "\r\033[K" : "", e.what());
    return false;
  }
  return true;
}

int solveMain(int argc, char** argv) {
  Arguments args;
  bool help = false;
  bool version = false;
  bool licence = false;
  if (const std::string wrong = parseArguments(argc, argv, args, help, version, licence); !wrong.empty())
    return usageError(wrong);
  // These three come before any use of args, because parseArguments returns for them without
  // having checked how the options go together.
  if (help) {
    std::fputs(USAGE, stdout);
    return EXIT_WRITTEN;
  }
  if (version) {
    std::printf("talvo-solve %s\n%s\n%s, with no warranty: talvo-solve --license prints its terms.\n",
                TALVO_VERSION, talvo::kCopyright, talvo::kLicenceName);
    return EXIT_WRITTEN;
  }
  if (licence) {
    std::fputs(talvo::kLicenceText, stdout);
    return EXIT_WRITTEN;
  }
  // Both modes leave here since they read their own input. What follows handles one puzzle or one
  // saved game, as checkCombination has ensured.
  if (args.generate > 0) return generateMain(args);
  if (!args.review.empty()) return reviewMain(args);
  RecordedGame recorded = gameToSolve(args);
  if (recorded.puzzleError) {
    std::fprintf(stderr, "talvo-solve: %s\n", puzzleErrorText(*recorded.puzzleError).c_str());
    return EXIT_FAILED;
  }
  // Empty for a built-in puzzle. This also picks the default name of the output below.
  const std::string source = args.from.empty() ? args.puzzleFile : args.from;
  if (recorded.readError || !recorded.error.empty()) {
    const std::string why = recorded.readError ? recordErrorText(*recorded.readError) : recorded.error;
    std::fprintf(stderr, "talvo-solve: %s: %s\n", source.c_str(), why.c_str());
    return EXIT_FAILED;
  }
  const int puzzle = recorded.puzzle;
  // The number of moves made before the search, 0 unless a record was read. writeSolution needs it
  // for the room in the record and for deciding whether the result is the shortest of the puzzle
  // as a whole.
  const int played = static_cast<int>(recorded.moves.size());
  const std::string name =
      recorded.puzzleFile ? "puzzle '" + recorded.puzzleFile->name + "'" : "puzzle " + std::to_string(puzzle);
  // The words that open the messages, for example "puzzle 3, from a.txt after 12 moves".
  const std::string what = args.from.empty()
                               ? name
                               : name + ", from " + args.from + " after " + std::to_string(played) +
                                     (played == 1 ? " move" : " moves");

  std::string out = args.out;
  if (args.hint && !out.empty()) return usageError("--hint writes no record: no --out with it");
  // A mere filler that is never opened, as --hint returns before writeSolution. It keeps the next
  // line from making up a default name.
  if (args.hint) out = "/dev/null";
  // Puzzle 3 gives "puzzle3-shortest.txt", and a source "games/a.txt" gives "a-shortest.txt".
  if (out.empty()) out = !source.empty() ? shortestNameFor(source) : "puzzle" + args.puzzle + "-shortest.txt";
  // Asked before the search, which may take long, so that a name that cannot be written costs no
  // waiting. out is not empty here, which back() requires.
  const std::string problem = args.hint ? "" : out.back() == '/' ? "is a directory" : writeProblem(out);
  if (!problem.empty()) {
    std::fprintf(stderr, "talvo-solve: cannot write '%s': %s\n", out.c_str(), problem.c_str());
    return EXIT_FAILED;
  }

  const bool tty = isatty(STDERR_FILENO) != 0;
  HintResult r;
  if (!prove(recorded, args, tty, r)) return EXIT_FAILED;
  // Wipes the last progress line, which has no newline of its own, so that the results do not
  // begin in the middle of it.
  if (tty) std::fputs("\r\033[K", stderr);
  if (args.stats) printStats(what, r, args.threads);
  if (const int status = reportUnsolved(what, r); status != EXIT_WRITTEN) return status;
  if (args.hint) {
    // The final answer of --hint. A position already solved prints 0 moves and no move line.
    std::printf("shortest: %d moves, %.3f s\n", r.length(), r.seconds);
    if (r.length() > 0) std::printf("move: %s\n", moveText(r.moves.front()).c_str());
    return EXIT_WRITTEN;
  }
  // puzzleFile is passed by value, so the shortest length is entered in a copy and recorded stays
  // as it was read.
  return writeSolution(what, *recorded.game, played, r, out, recorded.puzzleFile);
}

}  // namespace

// What was printed must have reached standard output (a full disk, a closed pipe): a run
// whose output was lost does not end as if it had been read.
int withOutputWritten(int status) {
  // Cleared so that a value left by some earlier call is not given as the reason below.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  // Saved at once, because the fclose below may overwrite errno.
  const int flushError = errno;
  // The flush tells only about what was still in the buffer. ferror also remembers a write that
  // failed earlier in the run, when a full buffer was sent out.
  const bool failed = !flushed || std::ferror(stdout) != 0;
  // Closing can bring up an error that no write has shown. Nothing may be printed to standard
  // output after this, so the function has to be the last step of main.
  const bool closed = std::fclose(stdout) == 0;
  if (failed || !closed) {
    // With the flush in order, errno comes from the close, or is still 0 when only an old write
    // had failed; then the message gives no reason.
    const int error = !flushed ? flushError : errno;
    std::fprintf(stderr, "talvo-solve: write error on standard output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    // Only success is turned into a failure. A status that already tells of one, such as 3 for
    // memory, says more and is kept.
    return status == EXIT_WRITTEN ? EXIT_FAILED : status;
  }
  return status;
}

int main(int argc, char** argv) {
  int status = EXIT_FAILED;
  try {
    status = solveMain(argc, argv);
  } catch (const std::bad_alloc&) {
    // Reading the record or building the puzzle's tables: the searches catch their own.
    std::fprintf(stderr, "talvo-solve: out of memory\n");
    // Sets the status instead of returning, so that this path too goes through withOutputWritten
    // and what was printed before is still flushed and checked.
    status = EXIT_OUT_OF_MEMORY;
  }
  return withOutputWritten(status);
}
