// 新規作成: the puzzle-choice window, shown with the current choice, starts any puzzle as
// the start button starts one; its close box starts nothing.
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ControlStates.h"
#include "model/PuzzleCatalogue.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"

namespace {

using namespace controltable;

constexpr Rgb kFloor = 0x0080FF;

class NewGameTest : public AppFixture {
 protected:
  // The board holds puzzle `puzzle` at its start, and its picture is that start drawn
  // afresh over what the board image showed.
  void expectStartOf(int puzzle) {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c) ASSERT_EQ(state().board[r][c], layoutTable[puzzle][r][c]) << r << "," << c;
    auto fresh = std::make_unique<PuzzleState>(state());
    fresh->puzzleNo = puzzle;
    loadPuzzle(*fresh);
    PixelImage picture = mainWindow().widgets().board->picture();
    RasterCanvas canvas(picture);
    BoardImages images;
    useBoardPictures(images);
    images.surface = &canvas;
    BoardRenderer renderer(*fresh, images);
    renderer.drawBackground();
    renderer.loadStartPositionsAndDraw();
    EXPECT_TRUE(picture == mainWindow().widgets().board->picture()) << "the picture is not puzzle " << puzzle;
    // And plainly: the floor where the start has no piece.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        if (layoutTable[puzzle][r][c] == 0) {
          ASSERT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), kFloor) << r << "," << c;
        }
  }
  // Answers the puzzle-choice window: `item` clicked (-1: none), then OK or the close box.
  void answerChoice(int item, bool ok, int* markedWhenShown = nullptr) {
    setModalHandler([=, this](QDialog& form) {
      if (&form != static_cast<QDialog*>(&puzzleChoice())) {
        form.close();
        return;
      }
      if (markedWhenShown) *markedWhenShown = puzzleChoice().puzzleChoice->itemIndex();
      if (item >= 0) click(puzzleChoice().puzzleChoice->item(item));
      if (ok)
        click(puzzleChoice().okButton);
      else
        puzzleChoice().close();
    });
  }
};

TEST_F(NewGameTest, IsEnabledWheneverNoReplayPlays) {
  EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled()) << "from the first screen on";
  EXPECT_EQ(mainWindow().widgets().newItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  answerChoice(1, true);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form2"});
  expectStartOf(2);
  // While a replay plays it is grey and does nothing; once the replay ends it is back.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle4-shortest.txt");
  click(mainWindow().widgets().openItem);
  EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled()) << "after an open";
  click(mainWindow().widgets().replayButton);
  ASSERT_TRUE(mainWindow().widgets().replayTimer->isActive());
  EXPECT_FALSE(mainWindow().widgets().newItem->isEnabled());
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalCount("Form2"), 1);
  click(mainWindow().widgets().stopButton);
  EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled()) << "after a replay";
  answerChoice(4, true);
  click(mainWindow().widgets().newItem);
  expectStartOf(5);
  EXPECT_EQ(readStates(mainWindow()), kPlaying.states);
}

// Unsaved moves of a game not solved are not thrown away unasked; no keeps the game.
TEST_F(NewGameTest, UnsavedMovesAskFirst) {
  pickAndStep(3, 0, 3, 5);
  answerChoice(2, true);
  prompts().queueConfirm(false);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(prompts().questions(), std::vector<std::string>{"このゲームをやめて新しいゲームを始めますか？"});
  EXPECT_TRUE(modalLog().empty());
  EXPECT_EQ(state().positions[11][1], 1);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  prompts().queueConfirm(true);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(prompts().questions().size(), 2u);
  expectStartOf(3);
  // A game with no moves is left without a question.
  answerChoice(0, true);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(prompts().questions().size(), 2u);
  expectStartOf(1);
}

// Enter presses ゲーム選択's OK&閉じる: the marked puzzle starts.
TEST_F(NewGameTest, EnterClosesTheChoiceAndStartsThePuzzle) {
  setModalHandler([&](QDialog& form) {
    if (&form != static_cast<QDialog*>(&puzzleChoice())) {
      form.close();
      return;
    }
    click(puzzleChoice().puzzleChoice->item(3));
    QTest::keyClick(&form, Qt::Key_Return);
    if (form.isVisible()) form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_FALSE(puzzleChoice().isVisible());
  expectStartOf(4);
}

TEST_F(NewGameTest, OkStartsTheChosenPuzzleAsTheStartButtonDoes) {
  click(mainWindow().widgets().resetButton);
  int marked = -2;
  answerChoice(2, true, &marked);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form2"});
  EXPECT_EQ(marked, 0) << "the current choice is marked";
  EXPECT_FALSE(puzzleChoice().isVisible());
  EXPECT_EQ(state().puzzleNo, 3);
  EXPECT_EQ(state().moveRecord[0], 3);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 2);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  expectStartOf(3);
  EXPECT_EQ(readStates(mainWindow()), kPlaying.states);
  // Puzzle 3 plays by the rules: its first shortest move, the 2 x 2 piece 15 one step right.
  ASSERT_EQ(state().positions[15][0], 3);
  ASSERT_EQ(state().positions[15][1], 2);
  pickAndStep(3, 2, 3, 3);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  const int first[] = {3, 3, 3, 15, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state().moveRecord[i], first[i]) << i;
  // The start button then starts puzzle 3 again, and the choice window shows it chosen.
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  expectStartOf(3);
  EXPECT_EQ(state().moveRecord[0], 3);
  answerChoice(-1, false, &marked);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(marked, 2);
}

// The steps a start makes, from every state 新規作成 can be chosen in.
TEST_F(NewGameTest, OkSetsTheControlsAsTheStartButton) {
  for (const Phase& phase : {kReset, kPlaying, kResetAfterSave}) {
    SCOPED_TRACE(phase.name);
    applyStates(mainWindow(), phase.states);
    answerChoice(4, true);
    click(mainWindow().widgets().newItem);
    EXPECT_EQ(readStates(mainWindow()), afterChanges(phase.states, {1, 1, K, K, K, K, K, K}));
    expectStartOf(5);
  }
}

TEST_F(NewGameTest, CloseBoxStartsNothingAndKeepsTheChoice) {
  click(mainWindow().widgets().resetButton);
  const States before = readStates(mainWindow());
  int puzzleWhileOpen = 0;
  setModalHandler([&](QDialog& form) {
    click(puzzleChoice().puzzleChoice->item(3));
    puzzleWhileOpen = state().puzzleNo;  // a click only marks the item
    form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(puzzleWhileOpen, 1);
  EXPECT_EQ(readStates(mainWindow()), before);
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
  click(mainWindow().widgets().startButton);
  expectStartOf(1);
  // With no choice held (after an accepted record), none is made up either.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle4-shortest.txt");
  click(mainWindow().widgets().openItem);
  ASSERT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1);
  click(mainWindow().widgets().resetButton);
  ASSERT_EQ(state().puzzleNo, 4);
  answerChoice(1, false);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1);
  EXPECT_EQ(state().puzzleNo, 4);
  // The start button then chooses the first puzzle, as it always has.
  click(mainWindow().widgets().startButton);
  expectStartOf(1);
}

TEST_F(NewGameTest, ASolvedBoardIsOfferedForSavingFirst) {
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  fillGoalArea();
  answerChoice(1, true);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalLog(), (std::vector<std::string>{"Form3", "Form2"}));
  expectStartOf(2);
  // Saved there, the choice still follows.
  fillGoalArea();
  const std::string path = testing::TempDir() + "talvo-new-game-record.txt";
  prompts().queueAnswer(path);
  setModalHandler([&](QDialog& form) {
    if (&form == static_cast<QDialog*>(&recordFiles())) click(recordFiles().saveButton);
    form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalCount("Form3"), 2);
  EXPECT_EQ(modalCount("Form2"), 2) << "the choice comes after the save";
  EXPECT_EQ(readFileBytes(path).empty(), false);
  EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled());
  std::remove(path.c_str());
}

// Ctrl+N as the player types it.
TEST_F(NewGameTest, CtrlNOpensTheChoice) {
  click(mainWindow().widgets().resetButton);
  answerChoice(2, true);
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_N, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(state().puzzleNo, 3);
}

// 最初から: the puzzle on the board from its start, the counter at 0, asked first when moves
// were made, and no puzzle choice.
TEST_F(NewGameTest, RestartPlaysThePuzzleOnTheBoardFromItsStart) {
  startPuzzle(3);
  const std::string question = "このゲームをやめて新しいゲームを始めますか？";
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(mainWindow().game().makeMove(mainWindow().game().moves().legalMoves().front()),
              MoveOutcome::Moved);
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "2");
  ASSERT_TRUE(mainWindow().widgets().restartItem->isEnabled());
  prompts().queueConfirm(false);
  click(mainWindow().widgets().restartItem);
  ASSERT_EQ(prompts().questions(), std::vector<std::string>{question});
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "2") << "kept when the player says no";

  click(mainWindow().widgets().restartItem);
  EXPECT_EQ(prompts().questions().size(), 2u);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  EXPECT_EQ(state().puzzleNo, 3);
  expectStartOf(3);
  EXPECT_EQ(modalCount("Form2"), 1) << "only the first start's puzzle choice";
  // Nothing to lose now: no question.
  click(mainWindow().widgets().restartItem);
  EXPECT_EQ(prompts().questions().size(), 2u);
}

TEST_F(NewGameTest, RestartOnlyWhileAPuzzleIsPlayed) {
  EXPECT_TRUE(mainWindow().widgets().restartItem->isEnabled());
  click(mainWindow().widgets().resetButton);  // the empty box
  EXPECT_FALSE(mainWindow().widgets().restartItem->isEnabled());
  click(mainWindow().widgets().restartItem);
  EXPECT_TRUE(isShown(mainWindow().widgets().startButton)) << "the reset's screen stays";
  click(mainWindow().widgets().startButton);
  EXPECT_TRUE(mainWindow().widgets().restartItem->isEnabled());
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle2-shortest.txt");
  click(mainWindow().widgets().openItem);  // a record, not a game
  EXPECT_FALSE(mainWindow().widgets().restartItem->isEnabled());
}

// 開く asks before it drops unsaved moves, as 新規作成 does; the game stays kept for
// 前回の続きから either way.
TEST_F(NewGameTest, OpenAsksBeforeDroppingMovesAndTheGameStaysKept) {
  pickAndStep(3, 0, 3, 5);
  const std::string record = std::string(TALVO_SAMPLES_DIR) + "/puzzle2-shortest.txt";
  prompts().queueConfirm(false);
  prompts().queueAnswer(record);
  click(mainWindow().widgets().openItem);
  ASSERT_EQ(prompts().questions(), std::vector<std::string>{"このゲームをやめて記録を開きますか？"});
  EXPECT_EQ(prompts().pendingAnswers(), 1) << "no open dialog after a no";
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");

  click(mainWindow().widgets().openItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  EXPECT_EQ(mainWindow().game().mode(), talvo::game::Mode::Loaded);
  ASSERT_EQ(mainWindow().waitingGames().size(), 1u) << "the game before waits for 前回の続きから";
  mainWindow().keepGameNow();  // the record on the board keeps nothing, and removes nothing
  ASSERT_EQ(mainWindow().waitingGames().size(), 1u);
  click(mainWindow().widgets().resumeItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(state().positions[11][1], 1);
}

}  // namespace
