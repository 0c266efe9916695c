// Puzzles beyond the five on the real windows: a puzzle file opened, played to the goal by
// the player's clicks, saved and replayed in a fresh program; a damaged one refused naming
// its file and line; today's puzzle the same in two runs; a generated puzzle with its
// progress, and its search cancelled; my puzzles in the puzzle choice with their bests; the
// kept game, the restart and a hint on such a puzzle.
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/MyPuzzles.h"
#include "app/PuzzleMaker.h"
#include "app/ReviewWindow.h"
#include "model/PuzzleStart.h"
#include "records/PuzzleFile.h"
#include "solver/PuzzleGenerator.h"
#include "view/tests/SolvedPicture.h"

using namespace talvo::solver;

namespace {

// A puzzle of a fixed seed's sequence with its shortest solution, found once for the suite.
const GeneratedPuzzle& seededPuzzle() {
  static const GeneratedPuzzle puzzle = [] {
    GeneratorOptions options;
    options.threads = 2;
    PuzzleGenerator generator(20270103, options);
    std::optional<GeneratedPuzzle> p = generator.next();
    EXPECT_TRUE(p.has_value());
    return p.value_or(GeneratedPuzzle{});
  }();
  return puzzle;
}

PuzzleDescription seededDescription() { return seededPuzzle().description("seeded"); }

class OwnPuzzle : public AppFixture {
 protected:
  std::string file(const std::string& name) {
    QDir().mkpath(QString::fromStdString(settingsFolder() + "/files"));
    return settingsFolder() + "/files/" + name;
  }
  const talvo::game::Game& game() { return mainWindow().game(); }
  std::string message() { return mainWindow().playStatus().message().toStdString(); }

  // The player's gestures for a move of the solver's line: a step picks the piece and
  // right-clicks the cell of its new origin; a turn double-clicks the piece.
  void play(const HintMove& m) {
    int pickRow = -1, pickCol = -1;
    for (int r = 0; r < BOX_ROWS && pickRow < 0; ++r)
      for (int c = 0; c < BOX_COLUMNS; ++c)
        if (state().board[r][c] == m.before.type) {
          pickRow = r, pickCol = c;
          break;
        }
    ASSERT_GE(pickRow, 0) << "type " << m.before.type << " is not on the board";
    const int moves = game().record().moveCount;
    if (m.kind == MoveKind::Turn)
      turnAt(pickRow, pickCol);
    else
      pickAndStep(pickRow, pickCol, m.after.row, m.after.col);
    ASSERT_EQ(game().record().moveCount, moves + 1) << "move " << moves + 1 << " refused";
    ASSERT_EQ(game().pieceAt(m.after.type), m.after);
  }
  void playLine(const std::vector<HintMove>& line) {
    for (const HintMove& m : line) {
      play(m);
      if (HasFatalFailure()) return;
    }
  }
  void openFile(const std::string& path) {
    prompts().queueAnswer(path);
    click(mainWindow().widgets().openItem);
  }
  // The search's window left up while it runs; everything else closed as usual.
  void leaveMakingUp() {
    setModalHandler([](QDialog& d) {
      if (d.objectName() != QStringLiteral("MakingPuzzle")) d.close();
    });
  }
  bool playsOwn() { return game().playsOwnPuzzle(); }
  PuzzleMaker& maker() { return *mainWindow().findChild<PuzzleMaker*>(); }
};

TEST_F(OwnPuzzle, PuzzleFilePlayedSavedOpenedAgainAndReplayedToTheGoal) {
  const GeneratedPuzzle& generated = seededPuzzle();
  ASSERT_FALSE(generated.solution.empty());
  const PuzzleDescription puzzle = seededDescription();
  const std::string puzzleFile = file("seeded.txt");
  writePuzzleFile(puzzle, puzzleFile);

  openFile(puzzleFile);
  ASSERT_TRUE(messages().empty()) << messages().front();
  ASSERT_TRUE(playsOwn());
  EXPECT_EQ(game().puzzle(), NOT_BUILT_IN);
  EXPECT_EQ(game().mode(), talvo::game::Mode::Playing);
  EXPECT_EQ(*game().ownPuzzle(), puzzle);
  for (const PieceAt& p : puzzle.pieces) EXPECT_EQ(game().pieceAt(p.type), p);
  EXPECT_EQ(mainWindow().puzzleChoice().puzzleChoice->itemIndex(), -1) << "none of the five";
  EXPECT_NE(mainWindow().playStatus().puzzleField->text().toStdString().find("seeded"), std::string::npos);

  // Two moves, then 最初から: the same pieces at their start again.
  play(generated.solution[0]);
  play(generated.solution[1]);
  ASSERT_TRUE(mainWindow().widgets().restartItem->isEnabled());
  prompts().queueConfirm(true);
  click(mainWindow().widgets().restartItem);
  ASSERT_TRUE(playsOwn());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  for (const PieceAt& p : puzzle.pieces) EXPECT_EQ(game().pieceAt(p.type), p);

  playLine(generated.solution);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game().isSolved());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), std::to_string(generated.shortest));
  int finalBoard[BOX_ROWS][BOX_COLUMNS] = {};
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c) finalBoard[r][c] = state().board[r][c];

  // The reset's goal test closes the record and the record-files window saves it: the game
  // file, the puzzle's lines, record, the record line with 0.
  const std::string saved = file("seeded-game");
  setModalHandler([&](QDialog& form) {
    prompts().queueAnswer(saved);
    click(recordFiles().saveButton);
    click(recordFiles().closeButton);
    if (form.isVisible()) form.close();
  });
  click(mainWindow().widgets().resetButton);
  setModalHandler(nullptr);
  ASSERT_EQ(modalLog(), std::vector<std::string>{"Form3"});
  ASSERT_TRUE(messages().empty()) << messages().front();
  const std::string bytes = readFileBytes(saved + ".txt");
  std::string lines;
  for (const std::string& l : puzzleLines(puzzle)) lines += l + "\r\n";
  ASSERT_EQ(bytes.substr(0, lines.size()), lines);
  EXPECT_EQ(bytes.substr(lines.size(), 10), "record\r\n0 ");
  const PuzzleGame read = readPuzzleGame(saved + ".txt");
  EXPECT_TRUE(read.hasRecord);
  EXPECT_EQ(read.puzzle, puzzle);
  EXPECT_EQ(std::vector<int>(read.entries, read.entries + 4 * generated.shortest + 2),
            std::vector<int>(state().moveRecord, state().moveRecord + 4 * generated.shortest + 2));
  EXPECT_EQ(read.entries[4 * generated.shortest + 1], END_MARK);

  // A fresh program opens the game file, ready to replay, and replays it to the goal.
  restartProgram();
  openFile(saved + ".txt");
  ASSERT_TRUE(messages().empty()) << messages().front();
  ASSERT_EQ(game().mode(), talvo::game::Mode::Loaded);
  ASSERT_TRUE(playsOwn());
  EXPECT_EQ(game().recordedMoves(), generated.shortest);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  click(mainWindow().widgets().replayButton);
  int ticks = 0;
  while (mainWindow().widgets().replayTimer->isActive() && ticks < 1000) {
    tickReplay();
    ++ticks;
  }
  EXPECT_EQ(ticks, generated.shortest + 1) << "one tick per move, then the end mark";
  talvo_test::expectSolvedPicture([this](int x, int y) { return surfacePixel(x, y); },
                                  [this](int col) { return cellCentreX(col) - state().cellSize / 2; },
                                  [this](int row) { return cellCentreY(row) - state().cellSize / 2; },
                                  state().cellSize, finalBoard);
}

struct Damage {
  const char* what;
  int line;   // counted from 1, as the message names it
  int piece;  // the piece line (0..8) replaced, or -1 for a line added after them
  const char* text;
};

TEST_F(OwnPuzzle, DamagedPuzzleFileIsRefusedNamingTheFileAndTheLine) {
  const PuzzleDescription puzzle = seededDescription();
  const PieceAt first = puzzle.pieces[0], second = puzzle.pieces[1];
  const std::string overlap = "piece " + std::to_string(second.type) + " " + std::to_string(first.row) + " " +
                              std::to_string(first.col);
  // clang-format off
  const Damage damages[] = {
      {"a tenth piece",   12, -1, "piece 5 0 0"},
      {"a bad number",     4,  1, "piece x 0 0"},
      {"a type too large", 4,  1, "piece 40 0 0"},
      {"an overlap",       4,  1, overlap.c_str()},
  };
  // clang-format on
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<std::string> lines = puzzleLines(puzzle);
    ASSERT_EQ(lines[2 + 1].rfind("piece ", 0), 0u);
    if (d.piece >= 0)
      lines[static_cast<std::size_t>(2 + d.piece)] = d.text;
    else
      lines.insert(lines.begin() + 11, d.text);
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const std::string path = file("damaged.txt");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)) || !QFile::exists(QString::fromStdString(path)));
    {
      QFile f(QString::fromStdString(path));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text.data(), static_cast<qint64>(text.size()));
    }
    const std::size_t before = messages().size();
    openFile(path);
    ASSERT_EQ(messages().size(), before + 1) << "refused with a message";
    const std::string said = messages().back();
    EXPECT_NE(said.find("damaged.txt"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(d.line) + " 行目"), std::string::npos) << said;
    // The game as it was: puzzle 1 at its start.
    EXPECT_FALSE(playsOwn());
    EXPECT_EQ(game().puzzle(), 1);
    EXPECT_EQ(game().mode(), talvo::game::Mode::Playing);
  }
}

TEST_F(OwnPuzzle, TodaysPuzzleIsTheSameInTwoRuns) {
  const QDate today = QDate::currentDate();
  std::vector<PuzzleDescription> runs;
  for (int run = 0; run < 2; ++run) {
    if (run > 0) restartProgram();
    leaveMakingUp();
    click(mainWindow().widgets().todayItem);
    ASSERT_NE(mainWindow().makingProgress(), nullptr) << "the search's window is up";
    ASSERT_TRUE(waitUntil([&] { return playsOwn(); }));
    EXPECT_EQ(mainWindow().makingProgress(), nullptr);
    runs.push_back(*game().ownPuzzle());
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0].name, dailyName(today.year(), today.month(), today.day()));
  ASSERT_TRUE(runs[0].shortest.has_value());
  EXPECT_GE(*runs[0].shortest, DAILY_MIN_MOVES);
  EXPECT_LE(*runs[0].shortest, DAILY_MAX_MOVES);
  // Kept once among my puzzles.
  const std::vector<MyPuzzle> mine = myPuzzles();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].puzzle, runs[0]);
}

TEST_F(OwnPuzzle, GeneratedPuzzleShowsItsProgressAndIsPlayed) {
  leaveMakingUp();
  std::vector<std::string> progress;
  QObject::connect(&maker(), &PuzzleMaker::progressed, &maker(), [&] {
    if (QProgressDialog* d = mainWindow().makingProgress()) progress.push_back(d->labelText().toStdString());
  });
  prompts().queueChoice(0);  // the easy band
  click(mainWindow().widgets().generateItem);
  ASSERT_NE(mainWindow().makingProgress(), nullptr);
  EXPECT_FALSE(mainWindow().widgets().generateItem->isEnabled()) << "one search at a time";
  // The seed is the clock's: a start whose proof climbs takes minutes under the sanitizers.
  ASSERT_TRUE(waitUntil([&] { return playsOwn(); }, 900));
  ASSERT_FALSE(progress.empty());
  EXPECT_NE(progress.back().find("調べた配置 " + std::to_string(progress.size())), std::string::npos)
      << progress.back();
  const PuzzleDescription& made = *game().ownPuzzle();
  EXPECT_EQ(message(), "パズル「" + made.name + "」（最短 " + std::to_string(made.shortest.value_or(0)) +
                           " 手）を始めました");
  ASSERT_TRUE(made.shortest.has_value());
  EXPECT_LE(*made.shortest, difficulties()[0].maxMoves);
  EXPECT_TRUE(checkStart(made.pieces).ok());
  EXPECT_EQ(game().mode(), talvo::game::Mode::Playing);
  EXPECT_TRUE(mainWindow().widgets().generateItem->isEnabled());
  ASSERT_EQ(myPuzzles().size(), 1u);
  EXPECT_EQ(myPuzzles()[0].puzzle, made);
}

TEST_F(OwnPuzzle, GeneratorSearchIsCancelled) {
  // The search's window is closed as soon as it is up: its cancel.
  prompts().queueChoice(2);
  click(mainWindow().widgets().generateItem);
  ASSERT_EQ(modalCount("MakingPuzzle"), 0);
  ASSERT_TRUE(waitUntil([&] { return modalCount("MakingPuzzle") == 1 && !maker().running(); }));
  EXPECT_EQ(message(), "パズル探しをやめました");
  EXPECT_EQ(mainWindow().makingProgress(), nullptr);
  EXPECT_FALSE(playsOwn());
  EXPECT_EQ(game().puzzle(), 1);
  EXPECT_TRUE(myPuzzles().empty());
}

TEST_F(OwnPuzzle, MyPuzzlesAreListedInThePuzzleChoiceWithTheirBests) {
  const GeneratedPuzzle& generated = seededPuzzle();
  mainWindow().playPuzzle(seededDescription());  // as the designer hands one over
  ASSERT_TRUE(playsOwn());
  playLine(generated.solution);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game().isSolved());

  // A fresh program lists it beside the five, and plays it when its row is chosen.
  restartProgram();
  QTreeWidget* list = puzzleChoice().myPuzzlesList;
  std::vector<std::string> row;
  setModalHandler([&](QDialog& form) {
    if (&form != static_cast<QDialog*>(&puzzleChoice())) {
      form.close();
      return;
    }
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(puzzleChoice().rect().contains(list->geometry()));
    EXPECT_FALSE(list->geometry().intersects(puzzleChoice().pictures[0]->geometry()));
    if (list->topLevelItemCount() != 1) {
      ADD_FAILURE() << list->topLevelItemCount() << " rows";
      form.close();
      return;
    }
    QTreeWidgetItem* item = list->topLevelItem(0);
    for (int c = 0; c < 4; ++c) row.push_back(item->text(c).toStdString());
    EXPECT_FALSE(item->icon(0).isNull()) << "its picture";
    const QRect at = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1) << "one mark: the row";
    click(puzzleChoice().okButton);
  });
  click(mainWindow().widgets().newItem);
  const std::string shortest = std::to_string(generated.shortest);
  EXPECT_EQ(row, (std::vector<std::string>{"seeded", shortest, shortest, "－"}));
  ASSERT_TRUE(playsOwn());
  EXPECT_EQ(*game().ownPuzzle(), seededDescription());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
}

TEST_F(OwnPuzzle, KeptGameComesBackOnItsPuzzle) {
  const GeneratedPuzzle& generated = seededPuzzle();
  mainWindow().playPuzzle(seededDescription());
  play(generated.solution[0]);
  play(generated.solution[1]);
  mainWindow().keepGameNow();
  const PieceAt moved = game().pieceAt(generated.solution[1].after.type);

  restartProgram();
  ASSERT_FALSE(playsOwn());
  ASSERT_TRUE(mainWindow().widgets().resumeItem->isEnabled());
  click(mainWindow().widgets().resumeItem);
  ASSERT_TRUE(playsOwn());
  EXPECT_EQ(*game().ownPuzzle(), seededDescription());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "2");
  EXPECT_EQ(game().pieceAt(moved.type), moved);
  // Undo goes back to its start.
  click(mainWindow().widgets().undoItem);
  click(mainWindow().widgets().undoItem);
  for (const PieceAt& p : seededDescription().pieces) EXPECT_EQ(game().pieceAt(p.type), p);
}

TEST_F(OwnPuzzle, HintIsTheShortestOfItsOwnPieces) {
  const GeneratedPuzzle& generated = seededPuzzle();
  mainWindow().playPuzzle(seededDescription());
  ASSERT_TRUE(mainWindow().widgets().hintItem->isEnabled());
  click(mainWindow().widgets().hintItem);
  const std::string shortest = "あと " + std::to_string(generated.shortest) + " 手（最短）";
  ASSERT_TRUE(waitUntil([&] { return message().find(shortest) != std::string::npos; })) << message();
}

// The review of a game on the board is of its own pieces: an engine of a built-in number
// would not know its positions.
TEST_F(OwnPuzzle, TheGameOnTheBoardIsReviewedOnItsOwnPieces) {
  const GeneratedPuzzle& generated = seededPuzzle();
  mainWindow().playPuzzle(seededDescription());
  playLine({generated.solution.begin(), generated.solution.begin() + 2});
  if (HasFatalFailure()) return;
  click(mainWindow().widgets().reviewItem);
  ReviewWindow* review = mainWindow().reviewWindow();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !review->busy(); }));
  EXPECT_EQ(review->summary->text().toStdString(),
            "2 手、未完成、ゴールまであと " + std::to_string(generated.shortest - 2) + " 手");
}

}  // namespace
