// The board for a screen reader and a keyboard: named and described through Qt's
// accessibility interfaces, its description following the pick, the focus moving with Tab
// through the buttons, the board and the counter, and the controls named.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/PlayAssist.h"
#include "app/SolvedBanner.h"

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
  // The pieces by their English shape and place.
  leftClick(cellCentreX(0), cellCentreY(3));
  EXPECT_EQ(accessible(board(), QAccessible::Description).toStdString(),
            "Puzzle 1. Picked: four cells across, row 4, columns 1–4. ");
  QTest::keyClick(board(), Qt::Key_Right);
  processEvents();
  QAccessibleInterface* said = QAccessible::queryAccessibleInterface(board())->focusChild();
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->text(QAccessible::Name).toStdString(), "Right: four cells across, row 4, columns 2–5");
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

// What a screen reader is told of play: each event said by an object of the board taking the
// accessible focus (a screen reader speaks the focus, not a changed name), the keyboard
// staying on the board. The focus events themselves are checked on the accessibility bus
// (smoke/x11_access.sh) and with the real screen reader (scripts/orca-check.sh).
struct Heard {
  std::string name;
  QAccessible::Role role;
  QAccessibleInterface* object;
  QRect rect;
  bool focused;
};

class SpokenPlayTest : public AccessibleBoardTest {
 public:
  using AppFixture::cellCentreX;
  using AppFixture::cellCentreY;
  using AppFixture::leftClick;
  using AppFixture::mainWindow;
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&mainWindow(), static_cast<Qt::Key>(k), mods);
  }

 protected:
  void SetUp() override {
    AccessibleBoardTest::SetUp();
    board()->setFocus(Qt::TabFocusReason);
    processEvents();
  }
  // The board's focused child once the action is over: what a screen reader says.
  Heard saidBy(const std::function<void()>& action) {
    action();
    processEvents();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(board())->focusChild();
    if (!i) return {"<nothing focused>", QAccessible::NoRole, nullptr, {}, false};
    return {i->text(QAccessible::Name).toStdString(), i->role(), i, i->rect(), bool(i->state().focused)};
  }
};

struct Said {
  const char* what;
  std::function<void(SpokenPlayTest&)> action;
  const char* words;
  QAccessible::Role role;
};

// Puzzle 1 from its start, one action after another.
TEST_F(SpokenPlayTest, EachEventOfPlayIsSaidOnceByTheFocus) {
  const QAccessible::Role words = QAccessible::StaticText, piece = QAccessible::Graphic;
  const Said plays[] = {
      {"a pick", [](SpokenPlayTest& t) { t.leftClick(t.cellCentreX(0), t.cellCentreY(3)); },
       "横一列の 4 マス、行 4 列 1–4", piece},
      {"a step", [](SpokenPlayTest& t) { t.key(Qt::Key_Right); }, "右へ：横一列の 4 マス、行 4 列 2–5",
       words},
      {"a step refused by a piece", [](SpokenPlayTest& t) { t.key(Qt::Key_Up); },
       "ふさがっています：ほかの駒に当たります", words},
      {"the same refused again", [](SpokenPlayTest& t) { t.key(Qt::Key_Up); },
       "ふさがっています：ほかの駒に当たります", words},
      {"a turn refused", [](SpokenPlayTest& t) { t.key(Qt::Key_Space); }, "回転できません", words},
      {"an undo", [](SpokenPlayTest& t) { click(t.mainWindow().widgets().undoItem); },
       "元に戻しました：横一列の 4 マス、行 4 列 1–4", words},
      {"a redo", [](SpokenPlayTest& t) { click(t.mainWindow().widgets().redoItem); },
       "やり直しました：横一列の 4 マス、行 4 列 2–5", words},
      {"the next piece picked", [](SpokenPlayTest& t) { t.key(Qt::Key_N); }, "", piece},
      {"a step refused by the wall", [](SpokenPlayTest& t) { t.key(Qt::Key_Left); },
       "ふさがっています：壁に当たります", words},
  };
  std::optional<Heard> before;
  for (const Said& play : plays) {
    SCOPED_TRACE(play.what);
    const Heard said = saidBy([&] { play.action(*this); });
    if (*play.words) {
      EXPECT_EQ(said.name, play.words);
    }
    EXPECT_FALSE(said.name.empty());
    EXPECT_EQ(said.role, play.role);
    EXPECT_TRUE(said.focused) << "the object says it has the focus";
    EXPECT_EQ(QApplication::focusWidget(), board()) << "the keyboard stays on the board";
    // A screen reader takes the object it has, or one of its role, name and place, for the
    // same and says nothing: each event comes from another.
    if (before) {
      EXPECT_NE(said.object, before->object);
      EXPECT_FALSE(said.role == before->role && said.name == before->name && said.rect == before->rect);
    }
    before = said;
  }
}

// A hint says its move and the moves left; the move that fills the goal area says the
// banner's words, once, after its own.
TEST_F(SpokenPlayTest, AHintAndTheSolveAreSaid) {
  startPuzzle(3);
  board()->setFocus(Qt::TabFocusReason);
  click(mainWindow().widgets().hintItem);
  ASSERT_TRUE(waitUntil([&] { return mainWindow().assist().verdict() == PlayAssist::Verdict::Hinted; }));
  Heard said = saidBy([] {});
  EXPECT_EQ(said.name.rfind("この駒を動かします：", 0), 0u) << said.name;
  // H again: the piece's way.
  said = saidBy([&] { click(mainWindow().widgets().hintItem); });
  EXPECT_EQ(said.name.rfind("ヒント: あと 77 手（最短）：", 0), 0u) << said.name;
  EXPECT_NE(said.name.find(" を"), std::string::npos) << said.name;
  // Played to the end by H: each grade of each hint and each move said in turn.
  for (int i = 0; i < 300 && !mainWindow().game().isSolved(); ++i) {
    const Heard next = saidBy([&] { click(mainWindow().widgets().hintItem); });
    ASSERT_NE(next.object, said.object) << "nothing said at " << i << ": " << next.name;
    said = next;
  }
  ASSERT_TRUE(mainWindow().game().isSolved());
  const std::string banner = mainWindow().solvedBanner().text().toStdString();
  ASSERT_FALSE(banner.empty());
  EXPECT_EQ(
      said.name.size() >= banner.size() ? said.name.substr(said.name.size() - banner.size()) : said.name,
      banner);
  EXPECT_EQ(said.name.rfind("右へ：", 0) == 0 || said.name.find("へ：") != std::string::npos, true)
      << "the move said before the banner: " << said.name;
}

// A piece's actions, as a screen reader offers them: pick, a step each way and a turn, each
// doing what its key does.
TEST_F(SpokenPlayTest, APieceOffersItsMovesAsActions) {
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(board());
  ASSERT_GE(b->childCount(), 1);
  QAccessibleInterface* found = nullptr;
  for (int i = 0; i < b->childCount(); ++i)
    if (b->child(i)->text(QAccessible::Name) == QStringLiteral("横一列の 4 マス、行 4 列 1–4"))
      found = b->child(i);
  ASSERT_NE(found, nullptr);
  QAccessibleActionInterface* actions = found->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->actionNames(),
            QStringList({"pick", "step up", "step down", "step left", "step right", "turn"}));
  EXPECT_EQ(actions->localizedActionName("step right").toStdString(), "右へ動かす");
  actions->doAction("pick");
  EXPECT_TRUE(found->state().selected);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  actions->doAction("step right");
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(found->text(QAccessible::Name).toStdString(), "横一列の 4 マス、行 4 列 2–5");
  EXPECT_EQ(saidBy([] {}).name, "右へ：横一列の 4 マス、行 4 列 2–5");
}

}  // namespace
