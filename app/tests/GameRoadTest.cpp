// The whole road of a game on the real windows: play, reset, save from the record-files
// window, open the file in a fresh program and replay it to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordWindowSupport.h"

using namespace talvo::model;

using namespace recordtest;

namespace {

class GameRoad : public RecordWindows {};

TEST_F(GameRoad, PlaySaveOpenAndReplayToTheGoal) {
  // Play: 11 right into the goal area and up to its top row, then 13 up, right into the
  // goal area and a turn into 14.
  for (int c = 0; c <= 4; ++c) pickAndStep(3, c, 3, 8);
  for (int r = 3; r >= 1; --r) pickAndStep(r, 5, 0, 5);
  pickAndStep(4, 0, 0, 0);
  for (int c = 0; c <= 4; ++c) pickAndStep(3, c, 3, 8);
  turnAt(3, 5);
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "15");
  PuzzleState& s = state();
  ASSERT_EQ(s.board[0][5], 11);
  ASSERT_EQ(s.board[0][8], 11);
  ASSERT_EQ(s.board[3][5], 14);
  ASSERT_EQ(s.board[4][5], 14);
  // The rest of the goal area is filled for the test: nothing drawn, only the goal test sees it.
  for (int r = 0; r < 8; ++r)
    for (int c = 5; c < 9; ++c)
      if (s.board[r][c] == 0) s.board[r][c] = 16;
  const std::vector<int> played(s.moveRecord, s.moveRecord + 61);

  // Reset: the goal test closes the record and the record-files window offers it.
  const std::string path = dir->file("game");
  setModalHandler([&](QDialog& form) {
    prompts().queueAnswer(path);
    click(recordFiles().saveButton);
    click(recordFiles().closeButton);
    if (form.isVisible()) form.close();
  });
  click(mainWindow().widgets().resetButton);
  ASSERT_EQ(modalLog(), std::vector<std::string>{"Form3"});
  ASSERT_TRUE(messages().empty());
  const std::string file = readBytes(path + ".txt");
  std::vector<int> expected(606, 0);
  for (int i = 0; i < 61; ++i) expected[i] = played[i];
  expected[61] = END_MARK;  // after move 15
  ASSERT_EQ(file, savedBytes(expected));
  EXPECT_EQ(expected[60], 1);  // the turn

  // A fresh program opens the file and replays it.
  AppFixture::TearDown();
  AppFixture::SetUp();
  prompts().queueAnswer(path + ".txt");
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  click(mainWindow().widgets().replayButton);
  int ticks = 0;
  while (mainWindow().widgets().replayTimer->isActive() && ticks < 100) {
    tickReplay();
    ++ticks;
  }
  EXPECT_EQ(ticks, 16);
  EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));

  const PixelImage& picture = mainWindow().widgets().board->picture();
  for (int c = 5; c <= 8; ++c) EXPECT_TRUE(cellShows(state(), picture, 11, 0, c));
  EXPECT_TRUE(cellShows(state(), picture, 14, 3, 5));
  EXPECT_TRUE(cellShows(state(), picture, 14, 4, 5));
  for (int c = 0; c <= 4; ++c) EXPECT_TRUE(cellShows(state(), picture, 0, 3, c));
  EXPECT_TRUE(cellShows(state(), picture, 0, 4, 0));
  EXPECT_TRUE(cellShows(state(), picture, 0, 4, 1));
  EXPECT_TRUE(cellShows(state(), picture, 9, 2, 0));  // a piece that did not move
}

}  // namespace
