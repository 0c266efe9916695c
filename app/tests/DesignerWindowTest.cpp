// パズルを作る: pieces laid from the palette by clicks on the board, turned by the key,
// dragged, taken off; what is wrong said in the status line; the start proved off the
// user-interface thread, saved as a puzzle file and offered for play.
#include <QApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "AppFixture.h"
#include "app/DesignerWindow.h"
#include "model/PieceCatalogue.h"
#include "records/PuzzleFile.h"

namespace {

// A start whose pieces can never fill the goal area: no piece reaches the opening.
constexpr StartPieces kLockedStart = {{{26, 0, 0},
                                       {22, 0, 1},
                                       {12, 0, 3},
                                       {30, 2, 0},
                                       {2, 2, 1},
                                       {5, 4, 2},
                                       {15, 5, 0},
                                       {19, 6, 2},
                                       {13, 7, 0}}};

class DesignerWindowTest : public AppFixture {
 protected:
  DesignerWindow& designer() {
    if (!mainWindow().designerWindow()) {
      click(mainWindow().widgets().designItem);
      // The keys are the window's shortcuts, which act in the active window.
      DesignerWindow* d = mainWindow().designerWindow();
      d->activateWindow();
      EXPECT_TRUE(waitUntil([d] { return QApplication::activeWindow() == d; }));
    }
    return *mainWindow().designerWindow();
  }

  void sendMouse(QEvent::Type type, Qt::MouseButtons held, int row, int col) {
    QWidget* board = designer().board;
    const QPointF at(DesignerBoard::cellCentre(row, col));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, board->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(board, &event);
  }
  void clickCell(int row, int col) {
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, row, col);
    sendMouse(QEvent::MouseButtonRelease, Qt::NoButton, row, col);
  }
  // Pressed on one cell, moved with the button held to another, released there.
  void dragCell(int fromRow, int fromCol, int toRow, int toCol) {
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, fromRow, fromCol);
    sendMouse(QEvent::MouseMove, Qt::LeftButton, toRow, toCol);
    sendMouse(QEvent::MouseButtonRelease, Qt::NoButton, toRow, toCol);
  }
  static int familyIndex(int type) {
    const auto& f = turnFamilies();
    return static_cast<int>(std::find(f.begin(), f.end(), turnFamily(type)) - f.begin());
  }
  // As a player lays it: its family from the palette, a click on its origin, the turn key
  // until it is the type asked for.
  void lay(const PieceAt& p) {
    DesignerWindow& d = designer();
    click(d.familyButtons[familyIndex(p.type)]);
    clickCell(p.row, p.col);
    for (int turns = 0; d.pieces().back().type != p.type && turns < 4; ++turns)
      QTest::keyClick(d.board, Qt::Key_R);
  }
  void layAll(const std::vector<PieceAt>& pieces) {
    for (const PieceAt& p : pieces) lay(p);
  }
  std::string status() { return caption(designer().statusLabel); }
  std::string result() { return caption(designer().resultLabel); }
  // 解けるか調べる, then what the proof found once it has ended.
  std::string check() {
    DesignerWindow& d = designer();
    EXPECT_TRUE(d.checkButton->isEnabled());
    click(d.checkButton);
    // The proof is on its own thread: its answer comes through the event queue.
    EXPECT_TRUE(d.proving());
    EXPECT_TRUE(d.progressBar->isVisibleTo(&d));
    EXPECT_TRUE(d.stopButton->isEnabled());
    EXPECT_FALSE(d.checkButton->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return !d.proving(); }));
    EXPECT_FALSE(d.progressBar->isVisibleTo(&d));
    return result();
  }
  std::string tempPath(const char* name) { return settingsFolder() + "/" + name; }
};

std::vector<PieceAt> builtIn(int puzzle) {
  const StartPieces s = builtInStart(puzzle);
  return {s.begin(), s.end()};
}

TEST_F(DesignerWindowTest, TheFileMenuOpensItBesideTheGame) {
  EXPECT_EQ(mainWindow().designerWindow(), nullptr) << "made when first asked for";
  click(mainWindow().widgets().designItem);
  ASSERT_NE(mainWindow().designerWindow(), nullptr);
  DesignerWindow& d = *mainWindow().designerWindow();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.isModal());
  EXPECT_TRUE(modalLog().empty());
  EXPECT_EQ(title(&d), "パズルを作る");
  click(mainWindow().widgets().designItem);
  EXPECT_EQ(mainWindow().designerWindow(), &d);
}

TEST_F(DesignerWindowTest, PuzzleThreeLaidByClicksIsSolvableInItsShortest) {
  layAll(builtIn(3));
  EXPECT_EQ(designer().pieces(), builtIn(3));
  EXPECT_EQ(status(), "左の部屋が埋まりました。「解けるか調べる」で確かめられます。");
  EXPECT_FALSE(designer().playButton->isEnabled()) << "not proved yet";
  EXPECT_EQ(check(), "解けます：最短 77 手");
  EXPECT_TRUE(designer().playButton->isEnabled());
  EXPECT_TRUE(designer().saveButton->isEnabled());
}

struct StatusCase {
  const char* what;
  std::vector<PieceAt> pieces;
  const char* status;
};

std::vector<PieceAt> withoutLast(std::vector<PieceAt> v) {
  v.pop_back();
  return v;
}
// Puzzle 3 with its 3 x 2 block (6 cells at rows 2..4, columns 0..1) swapped for a T of 4 cells.
std::vector<PieceAt> withTwoCellsEmpty() {
  std::vector<PieceAt> v = builtIn(3);
  v[2] = {5, 2, 0};
  return v;
}

TEST_F(DesignerWindowTest, TheStatusLineSaysWhatKeepsThePiecesFromBeingAStart) {
  const StatusCase cases[] = {
      {"nothing laid",
       {},
       "右の形を選び、盤のマスをクリックして置きます。9 個で左の部屋をすき間なく埋めます。"},
      {"one square", {{15, 0, 0}}, "あと 28 マス空いています（駒は 1 個、9 個で埋めます）"},
      {"a row over the square",
       {{15, 0, 0}, {9, 1, 0}},
       "駒が重なっています：正方形の 4 マス、行 1–2 列 1–2 と 横一列の 3 マス、行 2 列 1–3"},
      {"a column through the bottom wall",
       {{12, 5, 0}},
       "左の部屋からはみ出しています：縦一列の 4 マス、行 6–9 列 1"},
      {"a row into the opening", {{11, 3, 1}}, "左の部屋からはみ出しています：横一列の 4 マス、行 4 列 2–5"},
      {"eight of puzzle 3", withoutLast(builtIn(3)), "あと 4 マス空いています（駒は 8 個、9 個で埋めます）"},
      {"nine with a gap", withTwoCellsEmpty(), "あと 2 マス空いています"},
      {"puzzle 3", builtIn(3), "左の部屋が埋まりました。「解けるか調べる」で確かめられます。"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    click(designer().clearButton);
    layAll(c.pieces);
    EXPECT_EQ(designer().pieces(), c.pieces);
    EXPECT_EQ(status(), c.status);
    // Only a start that fills the compartment can be proved or saved.
    const bool start = std::string(c.what) == "puzzle 3";
    EXPECT_EQ(designer().checkButton->isEnabled(), start);
    EXPECT_EQ(designer().saveButton->isEnabled(), start);
  }
}

TEST_F(DesignerWindowTest, APlacedFamilyIsGreyedSoNoTwoOfOneFamilyAreLaid) {
  DesignerWindow& d = designer();
  lay({17, 0, 0});  // family 16, turned once
  const int family = familyIndex(16);
  EXPECT_FALSE(d.familyButtons[family]->isEnabled());
  for (int i = 0; i < TURN_FAMILIES; ++i) EXPECT_EQ(d.familyButtons[i]->isEnabled(), i != family) << i;
  // Its button does nothing: a click on the board then lays no second one.
  click(d.familyButtons[family]);
  EXPECT_EQ(d.chosenFamily(), 0);
  clickCell(4, 0);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{17, 0, 0}}));
  // Taken off, the family is offered again.
  clickCell(0, 0);
  QTest::keyClick(d.board, Qt::Key_Delete);
  EXPECT_TRUE(d.pieces().empty());
  EXPECT_TRUE(d.familyButtons[family]->isEnabled());
  // Nine laid: the palette is spent.
  layAll(builtIn(3));
  for (int i = 0; i < TURN_FAMILIES; ++i) EXPECT_FALSE(d.familyButtons[i]->isEnabled()) << i;
}

// The palette never offers a second of one family, but a puzzle given to edit may hold one.
TEST_F(DesignerWindowTest, APuzzleGivenWithTwoOfOneFamilyIsToldSo) {
  StartPieces pieces = builtInStart(3);
  ASSERT_EQ(pieces[0].type, 1);
  pieces[1].type = rotateNextTable[1];
  designer().edit({"", pieces, std::nullopt});
  EXPECT_EQ(status(),
            "同じ形の駒が 2 つあります：P 字の 5 マス、行 1–2 列 1–3 と P 字の 5 マス、行 1–3 列 3–4");
  EXPECT_FALSE(designer().checkButton->isEnabled());
  EXPECT_FALSE(designer().saveButton->isEnabled());
}

TEST_F(DesignerWindowTest, TheTurnKeysAndButtonTurnTheChosenPieceThroughItsFamily) {
  DesignerWindow& d = designer();
  click(d.familyButtons[familyIndex(1)]);
  clickCell(2, 1);
  ASSERT_EQ(d.pieces(), (std::vector<PieceAt>{{1, 2, 1}}));
  int type = 1;
  const auto turnedBy = [&](const std::function<void()>& turn) {
    turn();
    type = rotateNextTable[type];
    EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{type, 2, 1}}));
  };
  turnedBy([&] { QTest::keyClick(d.board, Qt::Key_R); });
  turnedBy([&] { QTest::keyClick(d.board, Qt::Key_Space); });
  turnedBy([&] { click(d.turnButton); });
  EXPECT_NE(type, 1);
  turnedBy([&] { QTest::keyClick(d.board, Qt::Key_R); });
  EXPECT_EQ(type, 1) << "four turns come round";
  // No piece chosen: the key turns nothing.
  clickCell(7, 3);
  EXPECT_EQ(d.chosenPiece(), -1);
  EXPECT_FALSE(d.turnButton->isEnabled());
  QTest::keyClick(d.board, Qt::Key_R);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{1, 2, 1}}));
}

TEST_F(DesignerWindowTest, ADragMovesThePieceItStartsOnByTheCellsThePointerCrossed) {
  DesignerWindow& d = designer();
  layAll({{15, 0, 0}, {9, 5, 0}});
  // From the square's lower right cell, two down and one right.
  dragCell(1, 1, 3, 2);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{15, 2, 1}, {9, 5, 0}}));
  EXPECT_EQ(d.chosenPiece(), 0);
  // The row, dragged by its last cell, onto the square: told as an overlap.
  dragCell(5, 2, 3, 2);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{15, 2, 1}, {9, 3, 0}}));
  EXPECT_EQ(status(), "駒が重なっています：正方形の 4 マス、行 3–4 列 2–3 と 横一列の 3 マス、行 4 列 1–3");
  // An arrow key on the board moves the chosen piece back.
  QTest::keyClick(d.board, Qt::Key_Down);
  QTest::keyClick(d.board, Qt::Key_Down);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{15, 2, 1}, {9, 5, 0}}));
  // A drag off an empty cell moves nothing.
  dragCell(7, 3, 6, 3);
  EXPECT_EQ(d.pieces(), (std::vector<PieceAt>{{15, 2, 1}, {9, 5, 0}}));
}

TEST_F(DesignerWindowTest, SaveWritesAPuzzleFileWithItsProvenShortest) {
  DesignerWindow& d = designer();
  prompts().queueChoice(2);  // 最初の形から: puzzle 3
  click(d.builtInButton);
  ASSERT_EQ(prompts().lists().size(), 1u);
  EXPECT_EQ(prompts().lists()[0].size(), 5u);
  EXPECT_EQ(d.pieces(), builtIn(3));
  EXPECT_EQ(check(), "解けます：最短 77 手");
  d.nameEdit->setText(QStringLiteral("わたしの三番"));
  const std::string file = tempPath("mine.txt");
  prompts().queueAnswer(tempPath("mine"));  // the extension added
  click(d.saveButton);
  ASSERT_TRUE(prompts().lastFileDialog());
  EXPECT_TRUE(prompts().lastFileDialog()->save);
  const PuzzleDescription read = readPuzzleFile(file);
  EXPECT_EQ(read, (PuzzleDescription{"わたしの三番", builtInStart(3), 77}));
  EXPECT_EQ(status(), "保存しました: mine.txt");
  EXPECT_TRUE(messages().empty());

  // Opened again to edit: its pieces, its name and the shortest it tells.
  click(d.clearButton);
  d.nameEdit->clear();
  prompts().queueAnswer(file);
  click(d.openButton);
  EXPECT_EQ(d.description(), read);
  EXPECT_TRUE(d.playButton->isEnabled());
  // A change leaves nothing proved: the file's shortest was the former pieces'.
  clickCell(0, 0);
  QTest::keyClick(d.board, Qt::Key_Right);
  EXPECT_FALSE(d.playButton->isEnabled());
  EXPECT_EQ(result(), "");
}

TEST_F(DesignerWindowTest, ALockedStartIsSaidLockedAndNeitherSavedNorPlayed) {
  const std::string file = tempPath("locked.txt");
  writePuzzleFile({"locked", kLockedStart, std::nullopt}, file);
  DesignerWindow& d = designer();
  prompts().queueAnswer(file);
  click(d.openButton);
  ASSERT_TRUE(d.description());
  EXPECT_EQ(d.description()->pieces, kLockedStart);
  EXPECT_EQ(check(), "解けません（詰み）");
  EXPECT_FALSE(d.playButton->isEnabled());
  EXPECT_FALSE(d.saveButton->isEnabled());
}

// A damaged puzzle file is refused as the game refuses it: the file, the line and what is
// wrong there; the pieces laid stay.
TEST_F(DesignerWindowTest, ADamagedFileIsRefusedNamingItsLineAndFault) {
  const std::string file = tempPath("damaged.txt");
  std::string text = talvo::records::puzzleFileText({"damaged", talvo::model::builtInStart(1), std::nullopt});
  text.replace(text.find("piece 13 4 0"), 12, "piece 13 3 0");  // onto the piece above it
  std::ofstream(file, std::ios::binary) << text;
  DesignerWindow& d = designer();
  prompts().queueAnswer(file);
  click(d.openButton);
  ASSERT_EQ(messages().size(), 1u);
  const std::string said = messages().front();
  EXPECT_NE(said.find("damaged.txt"), std::string::npos) << said;
  EXPECT_NE(said.find("行目"), std::string::npos) << said;
  EXPECT_NE(said.find("重なっています"), std::string::npos) << said;
  EXPECT_FALSE(d.description());
}

TEST_F(DesignerWindowTest, PlayHandsTheProvenPuzzleOn) {
  DesignerWindow& d = designer();
  std::vector<PuzzleDescription> asked;
  QObject::connect(&d, &DesignerWindow::playRequested,
                   [&](const PuzzleDescription& p) { asked.push_back(p); });
  layAll(builtIn(3));
  d.nameEdit->setText(QStringLiteral("three"));
  click(d.playButton);
  EXPECT_TRUE(asked.empty()) << "not before it is proved";
  EXPECT_EQ(check(), "解けます：最短 77 手");
  click(d.playButton);
  EXPECT_EQ(asked, (std::vector<PuzzleDescription>{{"three", builtInStart(3), 77}}));
}

TEST_F(DesignerWindowTest, AStoppedProofTellsNothingLater) {
  DesignerWindow& d = designer();
  layAll(builtIn(3));
  click(d.checkButton);
  ASSERT_TRUE(d.proving());
  click(d.stopButton);
  EXPECT_FALSE(d.proving());
  EXPECT_EQ(result(), "調べるのを中止しました");
  EXPECT_FALSE(d.playButton->isEnabled());
  // Checked again at once: what the stopped proof's thread still tells is not taken for it.
  EXPECT_EQ(check(), "解けます：最短 77 手");
  EXPECT_TRUE(waitUntil([&] { return d.proofsEnding() == 0; }));
  processEvents();
  EXPECT_EQ(result(), "解けます：最短 77 手");
}

// A stand-in proof that tells some progress, then waits on its cancel flag for the test to
// stop it: the window must stay live meanwhile (a window that waited for it would hang).
TEST_F(DesignerWindowTest, TheProofRunsOffTheWindowsThreadAndShowsItsProgress) {
  std::atomic<bool> stopped{false}, waitedOut{false};
  DesignerWindow d(prompts(), &mainWindow(), [&](const StartPieces&, const talvo::solver::HintOptions& o) {
    talvo::solver::HintProgress p;
    p.phase = talvo::solver::HintPhase::Search;
    p.seconds = 3;
    p.bound = 50;
    o.progress(p);
    o.cancel->wait(false);
    (*o.cancel ? stopped : waitedOut) = true;
    talvo::solver::HintResult r;
    r.outcome = talvo::solver::HintOutcome::Cancelled;
    return r;
  });
  d.show();
  d.edit({"", builtInStart(3), std::nullopt});
  click(d.checkButton);
  ASSERT_TRUE(d.proving());
  EXPECT_TRUE(d.progressBar->isVisible());
  EXPECT_TRUE(waitUntil(
      [&] { return caption(d.resultLabel) == "調べています…：50 手より短い解はありません（3 秒）"; }, 20));
  EXPECT_TRUE(d.proving());
  click(d.stopButton);
  EXPECT_TRUE(waitUntil([&] { return d.proofsEnding() == 0; }));
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(waitedOut) << "the window waited for the proof";
  EXPECT_EQ(caption(d.resultLabel), "調べるのを中止しました");
}

}  // namespace
