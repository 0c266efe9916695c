// Best results: the move that fills the goal area says so with the puzzle's shortest and
// the player's best; the best is kept across runs and shown in the puzzle choice beside
// each puzzle's shortest, which the committed shortest solutions bear out.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLockFile>
#include <QSettings>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QTest>

#include "AppFixture.h"
#include "app/BestResults.h"
#include "app/SolvedBanner.h"
#include "model/GameRules.h"
#include "model/SilentView.h"
#include "records/RecordFile.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

// The toolkit's warnings about fonts, collected while one lives; other messages go on as before.
class FontWarnings {
 public:
  FontWarnings() { previous_ = qInstallMessageHandler(&FontWarnings::handle); }
  ~FontWarnings() { qInstallMessageHandler(previous_); }
  FontWarnings(const FontWarnings&) = delete;
  FontWarnings& operator=(const FontWarnings&) = delete;
  std::vector<std::string> take() { return std::exchange(seen_, {}); }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("QFont")))
      seen_.push_back(text.toStdString());
    else if (previous_)
      previous_(type, context, text);
  }
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<std::string> seen_;
};

std::string samplePath(int puzzle) {
  return std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt";
}

struct RecordedMove {
  int row, col, type, turnFlag;
};

// The moves of a record file, up to its end mark.
std::vector<RecordedMove> movesOf(const std::string& path) {
  auto s = std::make_unique<PuzzleState>(0);
  SilentView view;
  MoveRecord record(*s, view);
  EXPECT_TRUE(loadRecordFile(*s, record, path)) << path;
  std::vector<RecordedMove> moves;
  for (int at = 1; at + 3 < RECORD_LENGTH && s->moveRecord[at] != END_MARK; at += 4)
    moves.push_back({s->moveRecord[at], s->moveRecord[at + 1], s->moveRecord[at + 2], s->moveRecord[at + 3]});
  return moves;
}

class BestResultsTest : public AppFixture {
 protected:
  // The player's gestures for a recorded move (the record gives where the piece lies after
  // it): a step picks the piece and right-clicks the cell of its new origin, straight along
  // the step; a turn double-clicks the piece as it was before.
  void play(const RecordedMove& m) {
    const int before = m.turnFlag == 1 ? state().rotatePrev[m.type] : m.type;
    int pickRow = -1, pickCol = -1;
    for (int r = 0; r < 8 && pickRow < 0; ++r)
      for (int c = 0; c < 9; ++c)
        if (state().board[r][c] == before) {
          pickRow = r, pickCol = c;
          break;
        }
    ASSERT_GE(pickRow, 0) << "type " << before << " is not on the board";
    const int moves = mainWindow().game().record().moveCount;
    if (m.turnFlag == 1) {
      turnAt(pickRow, pickCol);
    } else {
      const int fromRow = state().positions[m.type][0], fromCol = state().positions[m.type][1];
      ASSERT_EQ(std::abs(m.row - fromRow) + std::abs(m.col - fromCol), 1) << "not a step";
      pickAndStep(pickRow, pickCol, m.row, m.col);
    }
    ASSERT_EQ(mainWindow().game().record().moveCount, moves + 1) << "move " << moves + 1 << " refused";
    ASSERT_EQ(state().positions[m.type][0], m.row);
    ASSERT_EQ(state().positions[m.type][1], m.col);
  }
  void playAll(const std::vector<RecordedMove>& moves) {
    for (const RecordedMove& m : moves) {
      play(m);
      if (HasFatalFailure()) return;
    }
  }
  std::string message() { return mainWindow().playStatus().message().toStdString(); }
};

TEST_F(BestResultsTest, ShortestFiguresAreTheSampleSolutionsLengths) {
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    SCOPED_TRACE(puzzle);
    const int length = static_cast<int>(movesOf(samplePath(puzzle)).size());
    EXPECT_EQ(shortestSolution(puzzle), length);
    EXPECT_EQ(caption(puzzleChoice().shortestLabels[puzzle - 1]), std::to_string(length));
    EXPECT_EQ(caption(puzzleChoice().bestLabels[puzzle - 1]), "－") << "not solved yet";
  }
  EXPECT_EQ(shortestSolution(0), 0);
  EXPECT_EQ(shortestSolution(6), 0);
}

TEST_F(BestResultsTest, PuzzleThreeSolvedInItsShortestIsKeptAcrossARestart) {
  startPuzzle(3);
  if (HasFatalFailure()) return;
  const std::vector<RecordedMove> moves = movesOf(samplePath(3));
  ASSERT_EQ(moves.size(), 77u);
  const std::vector<RecordedMove> allButLast(moves.begin(), moves.end() - 1);
  playAll(allButLast);
  if (HasFatalFailure()) return;
  EXPECT_EQ(message().find("完成"), std::string::npos) << "not solved before the last move";
  const int notSolvedBefore = state().notSolved;
  play(moves.back());
  if (HasFatalFailure()) return;
  EXPECT_EQ(message(), "完成 77手（最短 77手・自己最高 77手 新記録）");
  // Only said: no end mark, no change of notSolved, no window.
  EXPECT_EQ(state().notSolved, notSolvedBefore);
  EXPECT_EQ(state().moveRecord[mainWindow().game().record().recordEnd + 1], 0);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form2"}) << "only the puzzle choice, at the start";
  EXPECT_EQ(bestresults::best(3), 77);
  // The record-files window still comes where it came: at the reset.
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalLog(), (std::vector<std::string>{"Form2", "Form3"}));

  const std::string file = settingsFolder() + "/talvo-puzzle/talvo-puzzle.conf";
  QFile ini(QString::fromStdString(file));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << file;
  EXPECT_TRUE(ini.readAll().contains("puzzle3=77"));
  restartProgram();
  EXPECT_EQ(caption(puzzleChoice().bestLabels[2]), "77");
  EXPECT_EQ(caption(puzzleChoice().bestLabels[0]), "－");
  std::string shownBest;
  click(mainWindow().widgets().resetButton);
  setModalHandler([&](QDialog& form) {
    shownBest = caption(puzzleChoice().bestLabels[2]);
    form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(shownBest, "77");
}

// A longer solution is no new best; a shorter one replaces the best.
TEST_F(BestResultsTest, OnlyFewerMovesMakeANewBest) {
  using bestresults::Offer;
  ASSERT_EQ(bestresults::offer(3, 79), Offer::NewBest);
  EXPECT_EQ(bestresults::offer(3, 79), Offer::NotBetter);
  EXPECT_EQ(bestresults::offer(3, 90), Offer::NotBetter);
  EXPECT_EQ(bestresults::best(3), 79);
  EXPECT_EQ(bestresults::offer(0, 10), Offer::NotBetter);
  EXPECT_EQ(bestresults::offer(6, 10), Offer::NotBetter);
  EXPECT_FALSE(bestresults::best(6));

  // Puzzle 3 in 79 moves: its first step made, taken back, then its shortest solution.
  startPuzzle(3);
  if (HasFatalFailure()) return;
  const std::vector<RecordedMove> moves = movesOf(samplePath(3));
  play(moves.front());
  play({3, 2, moves.front().type, 0});
  playAll(moves);
  if (HasFatalFailure()) return;
  EXPECT_EQ(message(), "完成 79手（最短 77手・自己最高 79手）");
  EXPECT_EQ(bestresults::best(3), 79);
  // The start button plays it again, and 77 moves now beat 79.
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(message(), "");
  playAll(moves);
  if (HasFatalFailure()) return;
  EXPECT_EQ(message(), "完成 77手（最短 77手・自己最高 77手 新記録）");
  EXPECT_EQ(bestresults::best(3), 77);
}

// A settings entry that is no count is no result.
TEST_F(BestResultsTest, ABrokenEntryCountsAsNone) {
  {
    QSettings s("talvo-puzzle", "talvo-puzzle");
    s.setValue("best/puzzle2", "many");
    s.setValue("best/puzzle4", -5);
  }
  EXPECT_FALSE(bestresults::best(2));
  EXPECT_FALSE(bestresults::best(4));
  EXPECT_EQ(bestresults::offer(2, 100), bestresults::Offer::NewBest);
  EXPECT_EQ(bestresults::best(2), 100);
}

// A best below the puzzle's proven shortest cannot have been played (a hand-edited file):
// it counts as no result, and such a count is never kept either. The shortest itself is.
TEST_F(BestResultsTest, ABestBelowTheShortestCountsAsNone) {
  struct Case {
    int puzzle;
    const char* stored;
    std::optional<int> best;
  };
  const Case cases[] = {
      {1, "@ByteArray(80)", 80},  // the shortest
      {2, "@ByteArray(12)", std::nullopt},
      {3, "76", std::nullopt},  // one below
      {4, "@ByteArray(90)", 90},
  };
  {
    std::filesystem::create_directories(settingsFolder() + "/talvo-puzzle");
    std::ofstream ini(settingsFolder() + "/talvo-puzzle/talvo-puzzle.conf");
    ini << "[best]\n";
    for (const Case& c : cases) ini << "puzzle" << c.puzzle << "=" << c.stored << "\n";
    ini << "[bestWithHelp]\npuzzle2=@ByteArray(12)\n";
  }
  restartProgram();
  std::vector<std::string> shown;
  click(mainWindow().widgets().resetButton);
  setModalHandler([&](QDialog& form) {
    for (QLabel* label : puzzleChoice().bestLabels) shown.push_back(caption(label));
    form.close();
  });
  click(mainWindow().widgets().newItem);
  ASSERT_EQ(shown.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puzzle);
    EXPECT_EQ(bestresults::best(c.puzzle), c.best);
    EXPECT_EQ(shown[c.puzzle - 1], c.best ? std::to_string(*c.best) : "－");
  }
  EXPECT_FALSE(bestresults::best(2, bestresults::Help::Used));

  EXPECT_EQ(bestresults::offer(5, shortestSolution(5) - 1), bestresults::Offer::NotBetter);
  EXPECT_EQ(bestresults::offer(5, 1, bestresults::Help::Used), bestresults::Offer::NotBetter);
  EXPECT_FALSE(bestresults::best(5));
  EXPECT_FALSE(bestresults::best(5, bestresults::Help::Used));
  EXPECT_EQ(bestresults::offer(2, 90), bestresults::Offer::NewBest);
  EXPECT_EQ(bestresults::best(2), 90);
}

// Settings that cannot be written (here a file where their folder should be, which stops
// root too): the solve says the best was not kept, in the status bar and a message.
TEST_F(BestResultsTest, ABestThatCannotBeStoredIsSaidSo) {
  const std::string blocked = settingsFolder() + "/blocked";
  std::ofstream(blocked) << "not a folder";
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(blocked));
  startPuzzle(3);
  if (HasFatalFailure()) return;
  playAll(movesOf(samplePath(3)));
  if (HasFatalFailure()) return;
  EXPECT_EQ(message(), "完成 77手（最短 77手・自己最高 77手）（自己最高を保存できませんでした）");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("自己最高の記録を保存できませんでした"), std::string::npos) << messages()[0];
  EXPECT_NE(messages()[0].find(blocked), std::string::npos) << "the settings file is named";
  EXPECT_FALSE(bestresults::best(3));

  // The folder and the lock are there, but the file cannot be written (a folder in its place).
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsFolder()));
  std::filesystem::create_directories(bestresults::settingsFile());
  EXPECT_EQ(bestresults::offer(2, 90), bestresults::Offer::NotStored);
}

// An error escaping the move that solves (here the notice that the best was not kept) is
// shown in a message box as a command's is, whether the move was the board's gesture or a
// key, and the game goes on from the solved board.
class ErrorInAMove : public BestResultsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The keys for a recorded move: the piece picked with N, then an arrow or Space.
  void playByKey(const RecordedMove& m) {
    const int before = m.turnFlag == 1 ? state().rotatePrev[m.type] : m.type;
    for (int i = 0; i < PIECES_IN_PLAY && mainWindow().game().pickedType() != before; ++i)
      QTest::keyClick(&mainWindow(), Qt::Key_N);
    ASSERT_EQ(mainWindow().game().pickedType(), before);
    const int dr = m.row - state().positions[before][0], dc = m.col - state().positions[before][1];
    QTest::keyClick(&mainWindow(), m.turnFlag == 1 ? Qt::Key_Space
                                   : dr > 0        ? Qt::Key_Down
                                   : dr < 0        ? Qt::Key_Up
                                   : dc > 0        ? Qt::Key_Right
                                                   : Qt::Key_Left);
  }
};

TEST_P(ErrorInAMove, IsShownInAMessageBoxAndThePlayGoesOn) {
  const bool byKey = GetParam();
  const std::string blocked = settingsFolder() + "/blocked";
  std::ofstream(blocked) << "not a folder";
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(blocked));
  startPuzzle(3);
  if (HasFatalFailure()) return;
  const std::vector<RecordedMove> moves = movesOf(samplePath(3));
  playAll({moves.begin(), moves.end() - 1});
  if (HasFatalFailure()) return;
  prompts().failNextNotice("the notice failed");
  if (byKey)
    playByKey(moves.back());
  else
    play(moves.back());
  if (HasFatalFailure()) return;
  EXPECT_EQ(messages(), std::vector<std::string>{"the notice failed"});
  EXPECT_EQ(mainWindow().game().record().moveCount, 77);
  EXPECT_TRUE(goalAreaFull(state().board));
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "77");
  // The window still takes commands: an undo takes the solving move back.
  click(mainWindow().widgets().undoItem);
  EXPECT_EQ(mainWindow().game().record().moveCount, 76);
}

INSTANTIATE_TEST_SUITE_P(BoardOrKeys, ErrorInAMove, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ByKey" : "ByBoardGesture"; });

// Two running games: the bests are read and written under one lock, so a game that offers
// its result while another holds the lock reads what that one wrote, and keeps the better.
TEST_F(BestResultsTest, TwoGamesKeepTheBetterResult) {
  ASSERT_EQ(bestresults::offer(3, 90), bestresults::Offer::NewBest);
  QLockFile other(QString::fromStdString(bestresults::settingsFile()) + ".best-lock");
  ASSERT_TRUE(other.tryLock(0));
  std::optional<bestresults::Offer> offered;
  std::thread game([&] { offered = bestresults::offer(3, 80); });
  // The other game, inside its lock: it read 90 and writes its 78.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  {
    QSettings s("talvo-puzzle", "talvo-puzzle");
    s.setValue("best/puzzle3", 78);
  }
  other.unlock();
  game.join();
  EXPECT_EQ(offered, bestresults::Offer::NotBetter);
  EXPECT_EQ(bestresults::best(3), 78);
}

// The move that fills the goal area flashes it and puts a banner over the board with the
// moves, the shortest and the best; a click on the board, a key or the next game closes it.
TEST_F(BestResultsTest, TheSolveFlashesTheGoalAreaAndShowsABanner) {
  SolvedBanner& banner = mainWindow().solvedBanner();
  startPuzzle(3);
  if (HasFatalFailure()) return;
  const std::vector<RecordedMove> moves = movesOf(samplePath(3));
  playAll(moves);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(banner.bannerShown());
  EXPECT_TRUE(banner.isVisible());
  EXPECT_EQ(banner.text().toStdString(), "完成！ 77 手（最短 77 手）新記録");
  EXPECT_TRUE(banner.flashing());
  EXPECT_TRUE(banner.goalLit());
  // Painted over the board, not into its picture: a lit pixel of the goal area and the
  // banner's panel in its middle.
  BoardWidget& board = *mainWindow().widgets().board;
  const PixelImage before = board.picture();
  const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint goalCell(cellCentreX(8), cellCentreY(0));
  const QRect panel = banner.bannerRect();
  ASSERT_TRUE(QRect(0, 0, state().boardRight + 1, state().boardBottom + 1).contains(panel));
  const QRgb middle = shown.pixel(panel.center().x(), panel.center().y() - panel.height() / 2 + 3);
  EXPECT_GT(qBlue(middle), qRed(middle) + 40) << "the banner's dark blue panel";
  EXPECT_NE(shown.pixel(goalCell) & 0xFFFFFF, board.picture().Pixel(goalCell.x(), goalCell.y())) << "lit";
  EXPECT_TRUE(waitUntil([&] { return !banner.flashing(); })) << "the flashing ends";
  EXPECT_TRUE(banner.bannerShown()) << "the banner stays until closed";
  EXPECT_TRUE(board.picture() == before);

  leftClick(cellCentreX(2), cellCentreY(2));
  EXPECT_FALSE(banner.bannerShown()) << "a click closes it";
  EXPECT_FALSE(banner.isVisible());

  // Again, not a new best now; a key closes it.
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  playAll(moves);
  if (HasFatalFailure()) return;
  EXPECT_EQ(banner.text().toStdString(), "完成！ 77 手（最短 77 手）自己最高 77 手");
  QTest::keyClick(&mainWindow(), Qt::Key_Space);
  EXPECT_FALSE(banner.bannerShown()) << "a key closes it";

  // And the next game.
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  playAll(moves);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(banner.bannerShown());
  click(mainWindow().widgets().resetButton);
  EXPECT_FALSE(banner.bannerShown()) << "the reset closes it";
}

// The banner's text is 1.6 times the window's where the board has room for it, whether the
// fonts are set in pixels (the window's own, or an application font the window takes) or in
// points; neither the solve nor a drawing of the banner warns of a font size.
TEST_F(BestResultsTest, TheBannerTextIsLargerUnderAnyFontWithoutAWarning) {
  SolvedBanner& banner = mainWindow().solvedBanner();
  const QFont applicationFont = QApplication::font();
  QFont pixels = applicationFont;
  pixels.setPixelSize(20);
  QFont points = applicationFont;
  points.setPointSizeF(11);
  struct Case {
    const char* fonts;
    std::optional<QFont> window, application;  // nullopt: left as they are
    bool inPixels;
  };
  const Case cases[] = {
      {"the window's own", std::nullopt, std::nullopt, true},
      {"an application font in pixels", QFont(), pixels, true},
      {"the window's in points", points, applicationFont, false},
  };
  FontWarnings warnings;
  startPuzzle(3);
  if (HasFatalFailure()) return;
  playAll(movesOf(samplePath(3)));
  if (HasFatalFailure()) return;
  ASSERT_TRUE(banner.bannerShown());
  (void)banner.grab();  // drawn
  EXPECT_EQ(warnings.take(), std::vector<std::string>{}) << "the solve";

  const PixelImage& surface = mainWindow().widgets().board->picture();
  const QRect whole(0, 0, surface.Width(), surface.Height()), goal(0, 0, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fonts);
    if (c.application) QApplication::setFont(*c.application);
    if (c.window) mainWindow().setFont(*c.window);
    EXPECT_EQ(banner.font().pixelSize() > 0, c.inPixels);
    banner.showSolved(QStringLiteral("完成！"), goal, whole);
    (void)banner.grab();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
    const double growth = banner.bannerRect().height() / (2.0 * QFontMetrics(banner.font()).height());
    EXPECT_GT(growth, 1.4);
    EXPECT_LT(growth, 1.8);
    // No room on the board: the window's own size.
    banner.showSolved(QStringLiteral("完成！"), goal, QRect(0, 0, 20, 20));
    QFont bold = banner.font();
    bold.setBold(true);
    EXPECT_NEAR(banner.bannerRect().height(), 2 * QFontMetrics(bold).height(), 2);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
  }
  QApplication::setFont(applicationFont);
}

}  // namespace
