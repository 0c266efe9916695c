// 振り返り on the real main window: a game played with the keys, reviewed against the
// shortest, and the jump to a detour with the shortest move there marked.
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "AppFixture.h"
#include "app/ReviewWindow.h"
#include "game/Game.h"
#include "solver/GameReview.h"
#include "solver/Hint.h"
#include "solver/SolverBoard.h"
#include "solver/tests/ReviewTestSupport.h"

namespace {

using talvo::game::Mode;
using talvo::solver::GameReview;
using talvo::solver::ReviewDetour;
using talvo::solver::ReviewOutcome;
using talvo::solver::SearchMove;
using talvo::solver::SolverBoard;

class ReviewWindowTest : public AppFixture {
 protected:
  MainWindow& w() { return mainWindow(); }
  void key(int k) { QTest::keyClick(&mainWindow(), static_cast<Qt::Key>(k)); }
  // The solver's moves from the puzzle's start, played with N and the arrows or Space.
  void playByKey(const SolverBoard& board, const std::vector<SearchMove>& moves) {
    talvo::solver::Position p = board.start();
    for (const SearchMove& m : moves) {
      const int type = board.placement(m.piece, p[m.piece]).type;
      for (int i = 0; i < PIECES_IN_PLAY && w().game().pickedType() != type; ++i) key(Qt::Key_N);
      ASSERT_EQ(w().game().pickedType(), type);
      const int count = w().game().record().moveCount;
      const int arrow[] = {0, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_Space};
      key(arrow[static_cast<int>(m.kind)]);
      ASSERT_EQ(w().game().record().moveCount, count + 1);
      p[m.piece] = static_cast<std::uint8_t>(board.placement(m.piece, p[m.piece]).after(m.kind));
    }
  }
  ReviewWindow& reviewed() {
    ReviewWindow* r = w().reviewWindow();
    EXPECT_NE(r, nullptr);
    EXPECT_TRUE(waitUntil([&] { return !r->busy(); }));
    return *r;
  }
  void chooseRow(ReviewWindow& r, int row) {
    QListWidgetItem* item = r.detours->item(row);
    QTest::mouseClick(r.detours->viewport(), Qt::LeftButton, {}, r.detours->visualItemRect(item).center());
  }
  // The shortest move the mark shows is one: it brings the goal one move nearer.
  void expectShortestMarked(const talvo::solver::HintMove& shortest) {
    EXPECT_EQ(w().pickMark().hintType(), shortest.before.type);
    EXPECT_TRUE(w().pickMark().hintShowsWay());
    const talvo::solver::HintEngine engine(3);
    const GamePosition at = w().game().position();
    GamePosition next = at;
    next.pieces[static_cast<std::size_t>(shortest.piece)] = shortest.after;
    EXPECT_EQ(engine.solve(next).length(), engine.solve(at).length() - 1);
  }
  std::string expectedRow(const ReviewDetour& d) {
    const std::string moves = d.first == d.last
                                  ? std::to_string(d.first) + " 手目"
                                  : std::to_string(d.first) + "–" + std::to_string(d.last) + " 手目";
    return moves + ": +" + std::to_string(d.cost) + "（最短は ";
  }
};

// Puzzle 3's shortest sample (77 moves) with a step and its step back after move 10: 2 over,
// one detour within moves 11-12. Reviewed from the board after the solve, then from the file
// the game was saved to; each review's row takes the replay to the position before the detour.
TEST_F(ReviewWindowTest, ASolvedGameWithAStepAndItsStepBackHasOneDetourOfTwo) {
  const SolverBoard board(3);
  const std::vector<SearchMove> moves = reviewtest::withStepAndBack(board, reviewtest::sampleMoves(3), 10);
  ASSERT_EQ(moves.size(), 79u);
  const std::vector<GamePosition> positions = talvo::solver::positionsAlong(board, moves);
  startPuzzle(3);
  EXPECT_FALSE(w().widgets().reviewItem->isEnabled()) << "no move yet";
  playByKey(board, moves);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(w().game().isSolved());
  const std::string file = settingsFolder() + "/detour.txt";
  saveGameAs(file);
  const std::function<void()> reviews[] = {
      [&] { click(w().widgets().reviewItem); },
      [&] {
        prompts().queueAnswer(file);
        click(w().widgets().reviewFileItem);
      },
  };
  for (const auto& review : reviews) {
    SCOPED_TRACE(&review == &reviews[0] ? "the board's game" : "its file");
    ASSERT_TRUE(w().widgets().reviewItem->isEnabled() || &review != &reviews[0]);
    review();
    ReviewWindow& r = reviewed();
    EXPECT_TRUE(isShown(&r));
    EXPECT_FALSE(r.isModal());
    EXPECT_EQ(r.summary->text(), "79 手、最短 77 手、+2");
    ASSERT_TRUE(r.result().has_value());
    ASSERT_EQ(r.detours->count(), 1);
    const ReviewDetour d = r.result()->detours.front();
    EXPECT_GE(d.first, 11);
    EXPECT_LE(d.last, 12);
    EXPECT_EQ(d.cost, 2);
    EXPECT_EQ(r.detours->item(0)->text().toStdString().rfind(expectedRow(d), 0), 0u)
        << r.detours->item(0)->text();
    ASSERT_TRUE(d.shortest.has_value());

    chooseRow(r, 0);
    EXPECT_EQ(w().game().mode(), Mode::Replaying);
    EXPECT_TRUE(w().game().replayPaused());
    EXPECT_EQ(w().game().replayShown(), d.first - 1);
    EXPECT_EQ(w().game().position(), positions[static_cast<std::size_t>(d.first - 1)]);
    expectShortestMarked(*d.shortest);
    // The replay steps on: the mark was of the position before.
    w().widgets().stepForwardButton->click();
    EXPECT_EQ(w().pickMark().hintType(), 0);
    click(w().widgets().stopButton);
    click(w().widgets().resetButton);
    click(w().widgets().startButton);
  }
}

// A game not solved: its own summary; the row takes the game back by undo, and redo brings
// the moves again.
TEST_F(ReviewWindowTest, AnUnfinishedGameGoesBackToTheDetourAndPlaysOn) {
  const SolverBoard board(3);
  std::vector<SearchMove> moves = reviewtest::withStepAndBack(board, reviewtest::sampleMoves(3), 1);
  moves.resize(4);  // the sample's first move, the step and its step back, the sample's second
  const std::vector<GamePosition> positions = talvo::solver::positionsAlong(board, moves);
  startPuzzle(3);
  playByKey(board, moves);
  if (HasFatalFailure()) return;
  click(w().widgets().reviewItem);
  ReviewWindow& r = reviewed();
  EXPECT_EQ(r.summary->text(), "4 手、未完成、ゴールまであと 75 手");
  ASSERT_EQ(r.detours->count(), 1);
  const ReviewDetour d = r.result()->detours.front();
  EXPECT_EQ(d.cost, 2);
  ASSERT_TRUE(d.shortest.has_value());
  chooseRow(r, 0);
  EXPECT_EQ(w().game().mode(), Mode::Playing);
  EXPECT_EQ(w().game().record().moveCount, d.first - 1);
  EXPECT_EQ(w().game().position(), positions[static_cast<std::size_t>(d.first - 1)]);
  expectShortestMarked(*d.shortest);
  EXPECT_TRUE(w().widgets().redoItem->isEnabled());
}

// The words of every kind of review, as the summary and the rows say them.
TEST_F(ReviewWindowTest, EachOutcomeHasItsOwnSummary) {
  const auto review = [](ReviewOutcome outcome, std::vector<int> distances, int over, int lockedAfter) {
    GameReview r;
    r.outcome = outcome;
    r.distances = std::move(distances);
    r.over = over;
    r.lockedAfter = lockedAfter;
    r.message = "out of time";
    return r;
  };
  const std::pair<GameReview, std::string> cases[] = {
      {review(ReviewOutcome::Solved, {2, 1, 0}, 0, 0), "2 手、最短 2 手、+0"},
      {review(ReviewOutcome::Solved, {1, 2, 1, 0}, 2, 0), "3 手、最短 1 手、+2"},
      {review(ReviewOutcome::Unfinished, {3, 2}, 0, 0), "1 手、未完成、ゴールまであと 2 手"},
      {review(ReviewOutcome::Locked, {3, 4, -1, -1}, 2, 2), "3 手、未完成、2 手目で詰み"},
      {review(ReviewOutcome::Failed, {}, 0, 0), "振り返りができませんでした（out of time）"},
  };
  for (const auto& [r, words] : cases) EXPECT_EQ(ReviewWindow::summaryText(r).toStdString(), words);
  ReviewDetour one;
  one.first = one.last = 5;
  one.cost = 2;
  EXPECT_EQ(ReviewWindow::detourText(one).toStdString(), "5 手目: +2");
  ReviewDetour locked;
  locked.first = 3;
  locked.last = 9;
  locked.locked = true;
  EXPECT_EQ(ReviewWindow::detourText(locked).toStdString(), "3–9 手目: 詰み");
}

}  // namespace
