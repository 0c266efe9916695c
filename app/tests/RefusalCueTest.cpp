// A step or turn the rules refuse: a short red outline on the piece and the reason in the
// status bar, no window; the board picture and the game stay as the refusal leaves them.
#include <QImage>
#include <QPixmap>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "AppFixture.h"
#include "view/PieceOutline.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

class RefusalCueTest;

struct Refusal {
  const char* name;
  std::function<void(RefusalCueTest&)> gesture;  // on puzzle 1 as it starts
  int type;                                      // the piece refused
  const char* reason;
  int pickedAfter;  // the piece picked once the gesture is over (0: none)
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusalCueTest : public AppFixture, public ::testing::WithParamInterface<Refusal> {
 public:
  using AppFixture::cellCentreX;
  using AppFixture::cellCentreY;
  using AppFixture::leftClick;
  using AppFixture::leftDoubleClick;
  using AppFixture::rightClick;

 protected:
  QImage shown() {
    processEvents();
    return mainWindow().widgets().board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The colour the band shows in the middle of the piece's first outer side.
  QColor bandColour(int type) {
    const PieceOutline o = pieceOutline(state(), type);
    EXPECT_FALSE(o.empty());
    if (o.empty()) return {};
    const OutlineSide& side = o.sides.front();
    const PixelRect& c = side.cell;
    const int in = mainWindow().pickMark().bandEdge();
    int x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
    if (side.y1 == side.y2)
      y = side.y1 == c.Top ? c.Top + in : c.Bottom - 1 - in;
    else
      x = side.x1 == c.Left ? c.Left + in : c.Right - 1 - in;
    return QColor(shown().pixel(x, y));
  }
  std::string message() { return mainWindow().playStatus().message().toStdString(); }
};

const Refusal kRefusals[] = {
    // The 4 x 1 piece of row 3 up into the pieces above it.
    {"Blocked",
     [](RefusalCueTest& t) {
       t.leftClick(t.cellCentreX(0), t.cellCentreY(3));
       t.rightClick(t.cellCentreX(0), t.cellCentreY(2));
     },
     11, "ふさがっています", 0},
    // Up one and right past its length: its rules drop both.
    {"NotThatWay",
     [](RefusalCueTest& t) {
       t.leftClick(t.cellCentreX(0), t.cellCentreY(3));
       t.rightClick(t.cellCentreX(8), t.cellCentreY(2));
     },
     11, "その方向には動かせません", 11},
    // Upright, the 4 x 1 piece would reach into the pieces below; the double click's second
    // press picks it again.
    {"TurnDoesNotFit", [](RefusalCueTest& t) { t.leftDoubleClick(t.cellCentreX(1), t.cellCentreY(3)); }, 11,
     "回転できません", 11},
    // The single cell has no turn.
    {"DoesNotTurn", [](RefusalCueTest& t) { t.leftDoubleClick(t.cellCentreX(2), t.cellCentreY(6)); }, 22,
     "この駒は回転しません", 22},
};

TEST_P(RefusalCueTest, FlashesThePieceAndSaysWhy) {
  const Refusal& r = GetParam();
  ASSERT_EQ(state().board[3][0], 11);
  ASSERT_EQ(state().board[6][2], 22);
  const PixelImage picture = mainWindow().widgets().board->picture();
  r.gesture(*this);
  const PuzzleState after = state();
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  EXPECT_EQ(message(), r.reason);
  EXPECT_EQ(mainWindow().pickMark().cueType(), r.type);
  EXPECT_EQ(mainWindow().pickMark().pickedType(), r.pickedAfter);
  EXPECT_EQ(bandColour(r.type), PickMarkOverlay::kCueColour);
  EXPECT_TRUE(mainWindow().widgets().board->picture() == picture);
  EXPECT_TRUE(modalLog().empty());
  EXPECT_TRUE(messages().empty());

  // The cue goes after a moment; the pick mark, if any, stays.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(waitUntil([&] { return mainWindow().pickMark().cueType() == 0; }));
  const auto lasted = std::chrono::steady_clock::now() - started;
  EXPECT_GE(lasted, std::chrono::milliseconds(PickMarkOverlay::kCueMs - 50));
  if (r.pickedAfter != 0) {
    EXPECT_EQ(bandColour(r.type), PickMarkOverlay::kPickColour);
  }
  EXPECT_EQ(std::memcmp(&after, &state(), sizeof after), 0) << "the cue changes nothing of the game";
}

INSTANTIATE_TEST_SUITE_P(Gestures, RefusalCueTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// A move made clears the reason of the refusal before it.
class RefusalMessageTest : public AppFixture {};

TEST_F(RefusalMessageTest, GoesWithTheNextMove) {
  // A right click with nothing picked is no refusal.
  rightClick(cellCentreX(0), cellCentreY(2));
  EXPECT_EQ(mainWindow().playStatus().message(), "");
  EXPECT_EQ(mainWindow().pickMark().cueType(), 0);
  leftClick(cellCentreX(0), cellCentreY(3));
  rightClick(cellCentreX(0), cellCentreY(2));
  ASSERT_EQ(mainWindow().playStatus().message(), "ふさがっています");
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(mainWindow().playStatus().message(), "");
}

}  // namespace
