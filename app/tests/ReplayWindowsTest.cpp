// The replay on the real main window, driven tick by tick through its timer's handler.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <string>
#include <vector>

#include "RecordWindowSupport.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;

using namespace recordtest;

namespace {

// What the picture should show: the cells of every piece, followed move by move.
struct ExpectedPicture {
  // Starts from the puzzle's layout and the origins of its pieces. A wall cell becomes 0 because
  // cellShows takes any other value as a piece type and looks up its sprite.
  explicit ExpectedPicture(int puzzle) {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c) {
        const int v = layoutTable[puzzle][r][c];
        cells[r][c] = v == WALL ? 0 : v;
      }
    std::memcpy(pos, startPositionTable[puzzle], sizeof pos);
  }
  // Writes `value` into the cells the 4 x 4 shape of `type` fills with its origin at (row, col); 0
  // clears them. Cells past the bottom or right edge are dropped, but row and col themselves must
  // not be negative.
  void stamp(int type, int row, int col, int value) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (shapeTable[type][i][j] != 0 && row + i < 8 && col + j < 9) cells[row + i][col + j] = value;
  }
  // A turn erases the type before it in the rotation, at that type's own stored origin, because
  // the picture still shows the piece in its old form. Erasing comes before stamping since the two
  // places may overlap: 11 going from (3, 0) to (3, 1) clears columns 0 to 3, then fills 1 to 4,
  // which leaves column 0 as floor.
  void play(const Move& m) {
    const int erased = m.turnFlag == 1 ? rotatePrevTable[m.type] : m.type;
    stamp(erased, pos[erased][0], pos[erased][1], 0);
    stamp(m.type, m.row, m.col, m.type);
    pos[m.type][0] = m.row;
    pos[m.type][1] = m.col;
  }
  int cells[8][9];
  int pos[38][2];
};

// Drives a record through the real widgets: the file is queued for the dialog, opened, and
// replayed by calling the timer's handler directly, so a test decides how many moves have been
// played. The picture is then compared with an ExpectedPicture that played the same moves. Loading
// must come before the replay click, and a failed ASSERT in these helpers ends the helper but not
// the test that called it.
class ReplayOnWindow : public RecordWindows {
 protected:
  void loadRecord(const std::vector<int>& numbers) {
    // The answer has to be queued before the click, which opens the file dialog and takes it.
    queueFile(savedBytes(numbers));
    click(mainWindow().widgets().openItem);
    ASSERT_TRUE(isShown(mainWindow().widgets().replayButton)) << "record not accepted";
  }
  void start(const std::vector<int>& numbers) {
    loadRecord(numbers);
    click(mainWindow().widgets().replayButton);
    ASSERT_TRUE(mainWindow().widgets().replayTimer->isActive());
  }
  // Ticks until the replay ends; the number of ticks it took, or -1.
  int ticksToEnd(int limit = 1000) {
    // The timer is looked at after the tick, so the tick that ends the replay is counted: three
    // moves and the end mark give 4. The limit keeps a replay that never ends from hanging the
    // test.
    for (int n = 1; n <= limit; ++n) {
      tickReplay();
      if (!mainWindow().widgets().replayTimer->isActive()) return n;
    }
    return -1;
  }
  // Returns a reference to the widget's picture; a test that needs an earlier picture for
  // comparison keeps a copy by value.
  const PixelImage& picture() { return mainWindow().widgets().board->picture(); }
  void expectIdleAfterTheEnd() {
    EXPECT_FALSE(mainWindow().widgets().replayTimer->isActive());
    EXPECT_FALSE(mainWindow().widgets().stopButton->isEnabled());
    EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));
    EXPECT_TRUE(mainWindow().widgets().resetButton->isEnabled());
  }
};

// Piece 11 starts at (3, 0) and goes one column right per move, to column 3.
const std::vector<Move> kThreeSteps = {{3, 1, 11, 0}, {3, 2, 11, 0}, {3, 3, 11, 0}};

TEST_F(ReplayOnWindow, ThreeMovesWithTheEndMark) {
  const auto numbers = recordOf(1, kThreeSteps, true);
  // Entry 0 is the puzzle and a move takes four entries, so three moves fill 1 to 12 and the mark
  // lands at 13.
  ASSERT_EQ(numbers[13], END_MARK);
  pickAndStep(3, 0, 3, 8);  // something to paint over: the game's own move
  start(numbers);

  ExpectedPicture want(1);
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells)) << "start drawn at once";
  for (int k = 0; k < 3; ++k) {
    tickReplay();
    want.play(kThreeSteps[k]);
    EXPECT_TRUE(pictureShows(state(), picture(), want.cells)) << "after tick " << k + 1;
    EXPECT_TRUE(mainWindow().widgets().replayTimer->isActive());
    // The position counts entries, not moves: 4, 8, then 12. The timer is still active after the
    // third move because the end mark is met on the tick that follows.
    EXPECT_EQ(mainWindow().game().replayPos(), 4 * (k + 1));
  }
  const PixelImage beforeEnd = picture();
  tickReplay();
  EXPECT_TRUE(picture() == beforeEnd) << "the ending tick draws nothing";
  expectIdleAfterTheEnd();
  EXPECT_EQ(state().notSolved, 0);
  EXPECT_EQ(state().positions[11][1], 3);
}

// Types 18 and 19 both have their origin at (6, 2) but fill different cells. Erasing with the
// shape of 19 would leave (6, 3) painted, so that cell tells whether the previous type's shape was
// used.
TEST_F(ReplayOnWindow, RecordedTurnErasesType18AtItsStoredOrigin) {
  start(recordOf(1, {{6, 2, 19, 1}}, true));
  ASSERT_EQ(state().positions[18][0], 6);
  ASSERT_EQ(state().positions[18][1], 2);
  tickReplay();
  EXPECT_TRUE(cellShows(state(), picture(), 0, 6, 3));  // 18's upper cell, not 19's
  EXPECT_TRUE(cellShows(state(), picture(), 19, 6, 2));
  EXPECT_TRUE(cellShows(state(), picture(), 19, 7, 2));
  EXPECT_TRUE(cellShows(state(), picture(), 19, 7, 3));
  EXPECT_EQ(state().positions[19][0], 6);
  EXPECT_EQ(state().positions[19][1], 2);
  EXPECT_EQ(ticksToEnd(), 1);
}

// Odd moves go to column 1 and even ones back to column 0. As 11 starts in column 0, every move is
// a real step, and an odd n ends in column 1.
std::vector<Move> backAndForth(int n) {
  std::vector<Move> moves;
  for (int k = 1; k <= n; ++k) moves.push_back({3, k % 2, 11, 0});
  return moves;
}

// 151 moves are the most that fit: they fill entries 1 to 604, and the end mark takes 605, the
// last one. The ticks are 151 moves and one for the mark.
TEST_F(ReplayOnWindow, FullRecordWithTheEndMarkTakes152Ticks) {
  start(recordOf(1, backAndForth(151), true));
  EXPECT_EQ(ticksToEnd(), 152);
  expectIdleAfterTheEnd();
  ExpectedPicture want(1);
  want.play({3, 1, 11, 0});
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
}

// Entry 605 stays zero here, and without the mark the replay needs one tick more than the same
// record with it.
TEST_F(ReplayOnWindow, FullRecordWithoutTheEndMarkTakes153Ticks) {
  start(recordOf(1, backAndForth(151), false));
  EXPECT_EQ(ticksToEnd(), 153);
  expectIdleAfterTheEnd();
}

// A stopped replay differs from an ended one: the replay button is hidden, whereas
// expectIdleAfterTheEnd wants it shown.
TEST_F(ReplayOnWindow, StopInTheMiddleKeepsThePictureAndHidesTheReplayButton) {
  start(recordOf(1, backAndForth(10), true));
  for (int k = 0; k < 3; ++k) tickReplay();
  const PixelImage shown = picture();
  click(mainWindow().widgets().stopButton);
  EXPECT_FALSE(mainWindow().widgets().replayTimer->isActive());
  EXPECT_FALSE(mainWindow().widgets().stopButton->isEnabled());
  EXPECT_TRUE(mainWindow().widgets().resetButton->isEnabled());
  EXPECT_FALSE(isShown(mainWindow().widgets().replayButton));
  EXPECT_FALSE(mainWindow().widgets().zoomButton->isEnabled());
  EXPECT_EQ(mainWindow().game().replayPos(), 12);
  processEvents();
  EXPECT_TRUE(picture() == shown);
  ExpectedPicture want(1);
  // One move is enough for the expectation: after three steps back and forth 11 is in column 1,
  // and the places it passed through are floor again.
  want.play({3, 1, 11, 0});
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
}

TEST_F(ReplayOnWindow, EndedReplayCanBeRepeatedFromItsFirstMove) {
  start(recordOf(1, kThreeSteps, true));
  ASSERT_EQ(ticksToEnd(), 4);
  click(mainWindow().widgets().replayButton);
  // Checked before any tick: the click alone must rewind the position and redraw the starting
  // layout.
  EXPECT_EQ(mainWindow().game().replayPos(), 0);
  EXPECT_TRUE(pictureShows(state(), picture(), ExpectedPicture(1).cells));
  EXPECT_EQ(ticksToEnd(), 4);
}

TEST_F(ReplayOnWindow, IntervalWindowSets1500AndBackTo1000) {
  EXPECT_EQ(mainWindow().widgets().replayTimer->interval(), 1000);
  // The handler must be set before the button is clicked, as it is what works the window and
  // closes it while it is open.
  setModalHandler([&](QDialog& form) {
    click(replayInterval().intervalChoice->item(1));
    click(replayInterval().okButton);
    if (form.isVisible()) form.close();
  });
  click(mainWindow().widgets().intervalButton);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form4"});
  EXPECT_EQ(mainWindow().widgets().replayTimer->interval(), 1500);
  EXPECT_FALSE(mainWindow().widgets().replayTimer->isActive());

  // the next replay runs at that interval, and it can be changed while it runs
  start(recordOf(1, kThreeSteps, true));
  EXPECT_EQ(mainWindow().widgets().replayTimer->interval(), 1500);
  tickReplay();
  setModalHandler([&](QDialog& form) {
    // The window is closed without its OK button here, so the choice itself has to set the
    // interval, even with the replay running.
    click(replayInterval().intervalChoice->item(0));
    form.close();
  });
  click(mainWindow().widgets().intervalButton);
  EXPECT_EQ(mainWindow().widgets().replayTimer->interval(), 1000);
  EXPECT_TRUE(mainWindow().widgets().replayTimer->isActive());
  // One of the four ticks was already used before the window opened.
  EXPECT_EQ(ticksToEnd(), 3);
}

// The real timer, at a short interval, keeps the replay going behind a modal window.
class ReplayBehindModal : public ReplayOnWindow, public ::testing::WithParamInterface<const char*> {};

// Here the ticks come from the timer's own timeouts, so the handler has to keep processing events
// while the window is open. The parameter both picks the control to click and is the name expected
// in the modal log.
TEST_P(ReplayBehindModal, RunsToItsEndWhileTheWindowIsOpen) {
  const std::string which = GetParam();
  start(recordOf(1, kThreeSteps, true));
  // Set after the start, so the four ticks need some 20 ms instead of four seconds; the 10 second
  // bound in the handler ends the wait if the replay does not.
  mainWindow().widgets().replayTimer->setInterval(5);
  bool endedWhileOpen = false;
  setModalHandler([&](QDialog& form) {
    QElapsedTimer clock;
    clock.start();
    while (mainWindow().widgets().replayTimer->isActive() && clock.elapsed() < 10000) {
      processEvents();
      QThread::msleep(1);
    }
    // Taken before the close, since afterwards it could not be told whether the replay ended
    // behind the open window.
    endedWhileOpen = !mainWindow().widgets().replayTimer->isActive() && form.isVisible();
    form.close();
  });
  if (which == "AboutBox")
    click(mainWindow().widgets().aboutItem);
  else
    click(mainWindow().widgets().intervalButton);
  EXPECT_EQ(modalLog(), std::vector<std::string>{which});
  EXPECT_TRUE(endedWhileOpen);
  expectIdleAfterTheEnd();
  ExpectedPicture want(1);
  for (const Move& m : kThreeSteps) want.play(m);
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplayBehindModal, ::testing::Values("AboutBox", "Form4"));

TEST_F(ReplayOnWindow, MovesOutsideTheTablesAreSkipped) {
  // The first three entries have a cell off the board, a type beyond the tables and a negative
  // row. A skipped entry still uses a tick, hence 4 + 1 = 5. It must also leave the stored origin
  // of 11 alone, or the last move would not clear (3, 0).
  start(recordOf(1, {{9, 9, 11, 0}, {3, 1, 50, 1}, {-1, 0, 11, 0}, {3, 1, 11, 0}}, true));
  EXPECT_EQ(ticksToEnd(), 5);
  ExpectedPicture want(1);
  want.play({3, 1, 11, 0});
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
}

// A refused record leaves nothing of itself behind: what the record-files window's save then
// offers to replay is the player's own game.
TEST_F(ReplayOnWindow, ARefusedRecordIsNotWhatTheSaveThenReplays) {
  pickAndStep(3, 0, 3, 8);  // 11 to (3, 1)
  // Read as a record, this is puzzle 7 with 11 going to (5, 5), which differs from the player's
  // game in both puzzle and cell, so a leftover of either would show below.
  queueFile("7 5 5 11 0 127 \r\n");
  click(mainWindow().widgets().openItem);
  ASSERT_FALSE(isShown(mainWindow().widgets().replayButton));
  queueCancel();
  click(recordFiles().saveButton);  // the record-files window's save shows the replay button regardless
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  click(mainWindow().widgets().replayButton);
  EXPECT_EQ(state().puzzleNo, 1);
  tickReplay();
  EXPECT_TRUE(cellShows(state(), picture(), 11, 3, 1));
  EXPECT_FALSE(cellShows(state(), picture(), 11, 5, 5));
}

// ---- board events against a replayed picture ----

TEST_F(ReplayOnWindow, BoardTakesNoMoveFromTheReplayStartUntilTheNextPuzzleStart) {
  start(recordOf(1, kThreeSteps, true));
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());
  // A reference, so the comparisons below see the live state, while `board` and `moves` keep
  // copies from the start of the replay.
  PuzzleState& s = state();
  int board[11][12];
  std::memcpy(board, s.board, sizeof board);
  int moves[900];
  std::memcpy(moves, s.moveRecord, sizeof moves);

  tickReplay();
  pickAndStep(3, 1, 3, 8);  // between two ticks
  // Three ticks remain of four: the attempted move between the ticks neither stopped the replay
  // nor used up a move.
  ASSERT_EQ(ticksToEnd(), 3);
  const PixelImage ended = picture();
  pickAndStep(3, 3, 3, 8);  // 11 where the replay left it
  turnAt(6, 2);
  EXPECT_EQ(std::memcmp(board, s.board, sizeof board), 0);
  EXPECT_EQ(std::memcmp(moves, s.moveRecord, sizeof moves), 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  EXPECT_TRUE(picture() == ended);

  // stopped replays too
  click(mainWindow().widgets().replayButton);
  tickReplay();
  click(mainWindow().widgets().stopButton);
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());
  pickAndStep(3, 1, 3, 8);
  EXPECT_EQ(std::memcmp(board, s.board, sizeof board), 0);

  // a record opened afterwards does not enable the board either
  queueFile(savedBytes(recordOf(2, {}, true)));
  click(mainWindow().widgets().openItem);
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());

  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_TRUE(mainWindow().widgets().board->isEnabled());
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  // The fresh game has 11 in columns 0 to 3, so one step right fills 1 to 4; the replayed
  // position, column 3, has no part in it.
  const int row3[] = {0, 11, 11, 11, 11, 0, 0, 0, 0};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(s.board[3][c], row3[c]) << c;
}

// ---- the zoom against a replayed picture ----

// 11 moves aside, 13 moves up into its place and turns into 14.
const std::vector<Move> kWithTurn = {{3, 1, 11, 0}, {3, 2, 11, 0}, {3, 0, 13, 0}, {3, 0, 14, 1}};

TEST_F(ReplayOnWindow, ZoomAfterTheReplayShowsWhatTheReplayShowed) {
  start(recordOf(1, kWithTurn, true));
  ASSERT_EQ(ticksToEnd(), 5);
  const PixelImage replayed = picture();
  ExpectedPicture want(1);
  for (const Move& m : kWithTurn) want.play(m);
  ASSERT_TRUE(pictureShows(state(), replayed, want.cells));

  queueFile("0 \r\n");  // read but not accepted: the zoom becomes usable
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(mainWindow().widgets().zoomButton->isEnabled());
  click(mainWindow().widgets().zoomButton);
  ASSERT_EQ(state().scale, 2);
  // The same check works at scale 2 because cellShows takes the cell corners and size from the
  // state. The zoom has to redraw the replayed pieces, not the game's board, which the replay
  // leaves as it was.
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
  EXPECT_TRUE(cellShows(state(), picture(), 14, 4, 0));
  EXPECT_TRUE(cellShows(state(), picture(), 0, 3, 1));
  click(mainWindow().widgets().zoomButton);
  ASSERT_EQ(state().scale, 1);
  // Going back to scale 1 must give the same picture pixel for pixel, not just the right cell
  // centres.
  EXPECT_TRUE(picture() == replayed);
}

TEST_F(ReplayOnWindow, ZoomDuringTheReplayShowsWhatTheReplayShowedAndTheReplayGoesOn) {
  const std::vector<Move> moves = {kWithTurn[0], kWithTurn[1], kWithTurn[2], kWithTurn[3], {4, 0, 14, 0}};
  start(recordOf(1, moves, true));
  for (int k = 0; k < 4; ++k) tickReplay();
  ExpectedPicture want(1);
  for (int k = 0; k < 4; ++k) want.play(moves[k]);

  queueFile("0 \r\n");
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(mainWindow().widgets().zoomButton->isEnabled());
  click(mainWindow().widgets().zoomButton);
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
  EXPECT_TRUE(mainWindow().widgets().replayTimer->isActive());

  tickReplay();
  // The fifth move takes 14 from (3, 0) to (4, 0) without a turn, so it has to erase and draw at
  // the new scale, starting from where the turn left the piece.
  want.play(moves[4]);
  EXPECT_TRUE(pictureShows(state(), picture(), want.cells));
  EXPECT_EQ(ticksToEnd(), 1);
}

}  // namespace
