#include "fuzz/ReaderInput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "fuzz/CheckedGame.h"
#include "model/SilentView.h"
#include "records/PuzzleFile.h"
#include "records/RecordFile.h"

namespace talvo::fuzz {

using namespace talvo::records;

using namespace talvo::model;

namespace {

// A file in memory, opened by name like any other: the reader takes a file name.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name) : fd_(memfd_create(name, 0)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~ScratchFile() { close(fd_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& write(const void* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) throw std::runtime_error("ftruncate failed");
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd_, p + done, size - done, static_cast<off_t>(done));
      if (n <= 0) throw std::runtime_error("pwrite failed");
      done += static_cast<std::size_t>(n);
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

// More ticks than any record has moves: 151 moves, the entries 605..608 read as one
// more, and the tick that ends the replay.
constexpr int TICK_LIMIT = 160;
// Where a tick leaves replayPos after the last move it can read, the one at 605.
constexpr int LAST_REPLAY_POS = RECORD_LENGTH - 1 + ENTRIES_PER_MOVE - 1;

void replayToEnd(CheckedGame& g, const char* which) {
  GameSession& s = g.game();
  int ticks = 0;
  while (g.ok() && s.tick()) {
    if (++ticks > TICK_LIMIT) {
      g.failure =
          std::string(which) + ": the replay did not end after " + std::to_string(TICK_LIMIT) + " ticks";
      return;
    }
    if (s.replayPos() % ENTRIES_PER_MOVE != 0 || s.replayPos() < ENTRIES_PER_MOVE ||
        s.replayPos() > LAST_REPLAY_POS)
      g.failure = std::string(which) + ": replayPos " + std::to_string(s.replayPos()) + " between two ticks";
    g.checkNow(which);
  }
}

// Moves of the game as it stands, made through the move API: each time one of the
// position's legal moves, taken in turn.
void playLegalMoves(CheckedGame& g, int count) {
  for (int k = 0; k < count && g.ok(); ++k) {
    const std::vector<GameMove> legal = g.game().game().moves().legalMoves();
    if (legal.empty()) {
      g.failure = "a position without a legal move";
      return;
    }
    g.move(legal[static_cast<std::size_t>(k) % legal.size()]);
  }
}

// After a replay: gestures change nothing, then a reset and a start give a game whose
// moves keep every invariant.
void afterReplay(CheckedGame& g) {
  if (!g.ok()) return;
  g.probeEveryPiece();
  g.reset(false);
  g.start();
  if (g.game().game().mode() != talvo::game::Mode::Playing && g.ok())
    g.failure = "after the replay the start button could not be used";
  playLegalMoves(g, PIECES_IN_PLAY);
}

// The record of the game before an open: a refused file or a read error must leave all of
// it, so that a later save writes the game's own record.
struct RecordBefore {
  std::vector<int> entries;
  int recordEnd, badFlag;
  static RecordBefore of(GameSession& s) {
    return {{s.state().moveRecord, s.state().moveRecord + MOVE_RECORD_CAPACITY},
            s.record().recordEnd,
            s.record().recordHasBadFlag};
  }
  std::string changedIn(GameSession& s) const {
    for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i)
      if (s.state().moveRecord[i] != entries[static_cast<std::size_t>(i)])
        return "changed moveRecord[" + std::to_string(i) + "]";
    if (s.record().recordEnd != recordEnd || s.record().recordHasBadFlag != badFlag)
      return "changed recordEnd or the bad-flag count";
    return {};
  }
};

// An accepted record is all of the game's record: read afresh into an empty one, the file
// gives exactly the entries the game holds, nothing of the game before remains.
std::string wholeRecordOf(const PuzzleState& st, const std::string& fileName) {
  auto fresh = std::make_unique<PuzzleState>(0);
  SilentView view;
  MoveRecord record(*fresh, view);
  if (!loadRecordFile(*fresh, record, fileName)) return "the accepted file is refused when read afresh";
  for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i)
    if (st.moveRecord[i] != fresh->moveRecord[i])
      return "moveRecord[" + std::to_string(i) + "] is " + std::to_string(st.moveRecord[i]) +
             ", not the file's " + std::to_string(fresh->moveRecord[i]);
  return {};
}

// A puzzle file opened: a new game on its pieces, or, for a game on one, its record ready to
// replay with exactly the file's entries and the board taking no gestures. True for a record.
bool puzzleOpenedAsItSays(CheckedGame& g, const std::string& fileName, const char* which) {
  GameSession& s = g.game();
  const PuzzleState& st = s.state();
  const PuzzleGame game = readPuzzleGame(fileName);
  const std::string w(which);
  if (st.puzzleNo != NOT_BUILT_IN) {
    g.failure = w + ": a puzzle file's game is of puzzle " + std::to_string(st.puzzleNo);
  } else if (std::string e = checkBoard(st); !e.empty()) {
    g.failure = w + ": the puzzle file's start: " + e;
  } else if (!game.hasRecord) {
    if (s.controls().replayShown) g.failure = w + ": a puzzle file with no record offers a replay";
  } else if (!s.controls().replayShown) {
    g.failure = w + ": a game on a puzzle file is not ready to replay";
  } else if (s.controls().boardEnabled) {
    g.failure = w + ": the board still takes gestures after a game on a puzzle file";
  } else {
    for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i)
      if (st.moveRecord[i] != game.entries[i]) {
        g.failure = w + ": moveRecord[" + std::to_string(i) + "] is not the game file's";
        break;
      }
  }
  return game.hasRecord;
}

// Opens the file and checks what the open did; true when the record was accepted.
bool openAndCheck(CheckedGame& g, const std::string& fileName, const char* which) {
  GameSession& s = g.game();
  const PlaySnapshot before = PlaySnapshot::of(s.state(), s.record());
  const int puzzleBefore = s.state().puzzleNo;
  const bool replayBefore = s.controls().replayShown, zoomBefore = s.controls().zoomEnabled;
  const RecordBefore recordBefore = RecordBefore::of(s);
  const std::string error = s.open(fileName);
  if (!error.empty()) {
    // A read error stops the handler before the scan: no control changes.
    if (s.controls().replayShown != replayBefore || s.controls().zoomEnabled != zoomBefore ||
        s.state().puzzleNo != puzzleBefore)
      g.failure = std::string(which) + ": a read error (" + error + ") changed the controls";
    else if (std::string e = recordBefore.changedIn(s); !e.empty())
      g.failure = std::string(which) + ": a read error (" + error + ") " + e;
    return false;
  }
  if (looksLikePuzzleText(readRecordFileText(fileName))) return puzzleOpenedAsItSays(g, fileName, which);
  const PuzzleState& st = s.state();
  if (s.controls().replayShown) {
    if (std::string e = wholeRecordOf(st, fileName); !e.empty()) {
      g.failure = std::string(which) + ": " + e;
      return true;
    }
    if (!isPuzzleNo(st.puzzleNo) || st.puzzleNo != st.moveRecord[0] || s.record().recordHasBadFlag != 0)
      g.failure = std::string(which) + ": a record of puzzle " + std::to_string(st.moveRecord[0]) +
                  " with bad flag " + std::to_string(s.record().recordHasBadFlag) + " was accepted";
    else if (std::string e = checkBoard(st); !e.empty())
      g.failure = std::string(which) + ": the accepted record's puzzle: " + e;
    else if (s.controls().boardEnabled)
      g.failure = std::string(which) + ": the board still takes gestures after an accepted record";
    return true;
  } else if (st.puzzleNo != puzzleBefore) {
    g.failure = std::string(which) + ": a refused record changed puzzleNo";
  } else if (std::string e = checkGameUnchanged(before, st); !e.empty()) {
    g.failure = std::string(which) + ": a refused record changed the game: " + e;
  } else if (std::string e = recordBefore.changedIn(s); !e.empty()) {
    g.failure = std::string(which) + ": a refused record " + e;
  }
  return false;
}

}  // namespace

std::string puzzle3RecordFile() {
  static const std::string file = [] {
    PuzzleState s(0);
    const int entries[] = {3, 3, 3, 15, 0, 3, 4, 15, 0, 2, 2, 14, 1, END_MARK};
    s.setRecord(entries, static_cast<int>(sizeof entries / sizeof entries[0]));
    return recordLine(s) + "\n\r\n";
  }();
  return file;
}

std::string playReaderInput(const std::uint8_t* data, std::size_t size) {
  static GameSession session(false);
  static ScratchFile fuzzFile("talvo-reader-fuzz");
  static ScratchFile recordA("talvo-reader-record");
  session.ignoreEnabled = false;
  CheckedGame g(session);

  // 1. The file opened at start-up with a piece picked (11, which puzzles 4 and 5 do
  // not have); right clicks and moves on the board it leaves, and its replay.
  g.startUp();
  g.mouseDown(PointerButton::Left, g.cellCentreX(0), g.cellCentreY(3));
  const std::string& fileName = fuzzFile.write(data, size);
  // Accepted, the board takes no gestures until the next start: nothing may change the
  // game. Refused, the board plays on under the board invariants.
  openAndCheck(g, fileName, "open at start-up");
  for (const int row : {0, BOX_ROWS - 1})  // the four corners of the box
    for (const int col : {0, BOX_COLUMNS - 1}) g.rightClickCell(row, col);
  g.probeEveryPiece();
  if (g.ok() && session.controls().replayShown) {
    // A replay moves the picture and positions only; board keeps the puzzle's start.
    session.startReplay();
    replayToEnd(g, "replay");
    afterReplay(g);
  }
  g.checkNow("the last gesture");
  if (!g.ok()) return "game 1: " + g.failure;

  // 2. The file opened during the replay of another record, then zoomed.
  g.startUp();
  const std::string a = puzzle3RecordFile();
  openAndCheck(g, recordA.write(a.data(), a.size()), "open the puzzle 3 record");
  session.startReplay();
  if (!session.tick() && g.ok()) g.failure = "the puzzle 3 record ended at its first tick";
  g.probeEveryPiece();  // board events between two ticks
  const std::string error = session.open(fileName);
  (void)error;  // a read error stops only the open; the replay goes on
  // The open enables the zoom during the replay: one tick at scale 2, then back.
  g.zoom();
  if (session.tick()) g.zoom();
  replayToEnd(g, "replay going on over the loaded file");
  if (g.ok() && session.controls().replayShown) {
    session.startReplay();
    replayToEnd(g, "replay of the record in memory");
  }
  afterReplay(g);
  g.checkNow("the last gesture");
  if (!g.ok()) return "game 2: " + g.failure;
  return {};
}

}  // namespace talvo::fuzz
