// The board for a screen reader and a keyboard: named and described through Qt's
// accessibility interfaces, its description following the pick, the focus moving with Tab
// through the buttons, the board and the counter, and the controls named.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <vector>

#include "AppFixture.h"

namespace {

class AccessibleBoardTest : public AppFixture {
 protected:
  void TearDown() override {
    AppFixture::TearDown();
    useLanguage(UiLanguage::Japanese);
  }
  BoardWidget* board() { return mainWindow().widgets().board; }
  static QString accessible(QObject* o, QAccessible::Text t) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(t) : QStringLiteral("<no interface>");
  }
  // The widgets Tab reaches from 拡大, in order, until it comes back.
  std::vector<QWidget*> tabChain() {
    QWidget* start = mainWindow().widgets().zoomButton;
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> chain{mainWindow().focusWidget()};
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(mainWindow().focusWidget(), Qt::Key_Tab);
      QWidget* now = mainWindow().focusWidget();
      if (now == start) break;
      chain.push_back(now);
    }
    return chain;
  }
};

TEST_F(AccessibleBoardTest, TheBoardIsNamedFocusableAndDescribed) {
  EXPECT_EQ(accessible(board(), QAccessible::Name).toStdString(), "盤面");
  EXPECT_TRUE(board()->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(board()->focusPolicy() & Qt::ClickFocus);
  // Short: the puzzle and the pick; the pieces are the board's children.
  EXPECT_EQ(accessible(board(), QAccessible::Description).toStdString(), "パズル 1。選択 なし。");

  leftClick(cellCentreX(0), cellCentreY(3));  // the 4 x 1 piece of row 3
  EXPECT_EQ(accessible(board(), QAccessible::Description).toStdString(),
            "パズル 1。選択 横一列の 4 マス、行 4 列 1–4。");
  EXPECT_EQ(mainWindow().focusWidget(), board()) << "a pick with the mouse gives the board the focus";

  // Keyboard play goes on from the board: the picked piece steps right.
  QTest::keyClick(board(), Qt::Key_Right);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(accessible(board(), QAccessible::Description).toStdString(),
            "パズル 1。選択 横一列の 4 マス、行 4 列 2–5。");
}

TEST_F(AccessibleBoardTest, InEnglishTheBoardIsTheBoard) {
  restartProgram(UiLanguage::English);
  EXPECT_EQ(accessible(board(), QAccessible::Name).toStdString(), "Board");
  EXPECT_TRUE(
      accessible(board(), QAccessible::Description).startsWith(QStringLiteral("Puzzle 1. Picked: none.")))
      << accessible(board(), QAccessible::Description).toStdString();
}

// Tab goes through the controls a user can use now, the board and the counter among them,
// also with a piece picked (Tab no longer picks pieces).
TEST_F(AccessibleBoardTest, TabReachesTheBoardTheCounterAndTheIntervalButton) {
  const auto& u = mainWindow().widgets();
  const std::vector<QWidget*> playing = {u.zoomButton,  u.resetButton, u.board,
                                         u.moveCounter, u.exitButton,  u.intervalButton};
  EXPECT_EQ(tabChain(), playing);
  leftClick(cellCentreX(0), cellCentreY(3));
  ASSERT_NE(mainWindow().game().pickedType(), 0);
  EXPECT_EQ(tabChain(), playing);
  EXPECT_NE(mainWindow().game().pickedType(), 0) << "Tab moved the focus, not the pick";
}

TEST_F(AccessibleBoardTest, TheCounterAndThePuzzleChoicesAreNamed) {
  const auto& u = mainWindow().widgets();
  EXPECT_EQ(u.moveCountLabel->buddy(), u.moveCounter);
  EXPECT_TRUE(u.moveCounter->isReadOnly());
  EXPECT_EQ(accessible(u.moveCounter, QAccessible::Name).toStdString(), "回数");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(accessible(puzzleChoice().puzzleChoice->item(i), QAccessible::Name).toStdString(),
              "たるぼ　" + std::to_string(i + 1));
  EXPECT_EQ(accessible(aboutBox().iconImage, QAccessible::Name).toStdString(), "タルボパズルのアイコン");
}

// Each piece in play is a child of the board: named by its shape and place, no two alike,
// standing where it is drawn, selected while picked; an empty box has none.
TEST_F(AccessibleBoardTest, EachPieceIsAChildOfTheBoard) {
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(board());
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->childCount(), PIECES_IN_PLAY);
  QStringList names;
  for (int i = 0; i < b->childCount(); ++i) {
    QAccessibleInterface* piece = b->child(i);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), b);
    EXPECT_EQ(b->indexOfChild(piece), i);
    const QString name = piece->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice";
    names << name;
    EXPECT_FALSE(piece->state().selected);
  }
  // The 4 x 1 piece of row 3: where it is drawn, found by its place, and picked.
  const QPoint cell = board()->mapToGlobal(QPoint(cellCentreX(0), cellCentreY(3)));
  QAccessibleInterface* found = b->childAt(cell.x(), cell.y());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text(QAccessible::Name).toStdString(), "横一列の 4 マス、行 4 列 1–4");
  EXPECT_TRUE(found->rect().contains(cell));
  EXPECT_FALSE(found->rect().contains(board()->mapToGlobal(QPoint(cellCentreX(5), cellCentreY(3)))));
  leftClick(cellCentreX(0), cellCentreY(3));
  EXPECT_TRUE(found->state().selected);
  EXPECT_TRUE(found->state().focused) << "the board has the focus, and in it the picked piece";
  EXPECT_EQ(b->focusChild(), found);
  QTest::keyClick(board(), Qt::Key_Right);
  EXPECT_EQ(found->text(QAccessible::Name).toStdString(), "横一列の 4 マス、行 4 列 2–5") << "it moved";
  EXPECT_TRUE(found->rect().contains(board()->mapToGlobal(QPoint(cellCentreX(4), cellCentreY(3)))));

  // Grown, the pieces stand where the grown board draws them.
  mainWindow().resize(1500, 1000);
  QApplication::processEvents();
  ASSERT_GT(board()->cellPixels(), 20);
  const QPoint grown =
      board()->mapToGlobal(board()->widgetPoint(QPoint(cellCentreX(4), cellCentreY(3))).toPoint());
  EXPECT_EQ(b->childAt(grown.x(), grown.y()), found);

  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(b->childCount(), 0) << "the empty box";
  EXPECT_FALSE(found->isValid());
  EXPECT_EQ(b->text(QAccessible::Description).toStdString(), "パズル 1。選択 なし。") << "no pieces on it";
}

// An opened record shows only once it replays: until then the board says the puzzle it shows.
TEST_F(AccessibleBoardTest, AnOpenedRecordIsDescribedOnceItReplays) {
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt");
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  EXPECT_EQ(accessible(board(), QAccessible::Description).toStdString(), "パズル 1。選択 なし。");
  click(mainWindow().widgets().replayButton);
  const QString replaying = accessible(board(), QAccessible::Description);
  EXPECT_TRUE(replaying.startsWith(QStringLiteral("パズル 3。"))) << replaying.toStdString();
}

}  // namespace
