#include "fuzz/EngineInput.h"

#include "fuzz/CheckedGame.h"

namespace talvo::fuzz {

using namespace talvo::model;

namespace {

constexpr int IMAGE_WIDTH = BOARD_IMAGE_WIDTH;
constexpr int IMAGE_HEIGHT = BOARD_IMAGE_HEIGHT;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  int byte() { return at_ < size_ ? data_[at_++] : 0; }
  void point(int& x, int& y) {
    const int x0 = byte(), x1 = byte(), y0 = byte(), y1 = byte();
    x = (x0 | x1 << 8) % IMAGE_WIDTH;
    y = (y0 | y1 << 8) % IMAGE_HEIGHT;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

int clampTo(int v, int limit) { return v < 0 ? 0 : v >= limit ? limit - 1 : v; }

// The platform's order for a left double click: press, click and release, then the
// double click and the second press, then the second release.
void doubleClick(CheckedGame& g, int x, int y, int x2, int y2) {
  g.mouseDown(PointerButton::Left, x, y);
  g.click();
  g.mouseUp(PointerButton::Left, x, y);
  g.dblClick();
  g.mouseDown(PointerButton::Left, x2, y2);
  g.mouseUp(PointerButton::Left, x2, y2);
}

void leftClick(CheckedGame& g, int x, int y) {
  g.mouseDown(PointerButton::Left, x, y);
  g.click();
  g.mouseUp(PointerButton::Left, x, y);
}

void rightClick(CheckedGame& g, int x, int y) {
  g.mouseDown(PointerButton::Right, x, y);
  g.mouseUp(PointerButton::Right, x, y);
}

// One decoded operation and its operands.
struct Operation {
  int op = -1;
  int x = 0, y = 0, x2 = 0, y2 = 0;
};

using namespace engine_input;

// The low four bits of an operation byte say what it is; the bits above are a
// repeat's count, or on a reset its SAVE_BIT.
constexpr int OP_KINDS = 16;
constexpr int LONG_REPEAT_TIMES = 80;

int kindOf(int op) { return op % OP_KINDS; }

// Zoom, reset and start: whole-board redraws, kept rare.
bool isBoardWide(int op) { return op == Zoom || op == Reset || op == (Reset | SAVE_BIT) || op == Start; }

Operation decode(Reader& in) {
  Operation o;
  o.op = in.byte();
  if (kindOf(o.op) >= Zoom && kindOf(o.op) <= Start && !isBoardWide(o.op)) o.op = LeftClick;
  switch (kindOf(o.op)) {
    case Repeat:
    case Zoom:
    case Reset:
    case Start:
      break;
    case DoubleClick:
    case DoubleClick + 1: {
      in.point(o.x, o.y);
      const int d = in.byte();
      o.x2 = clampTo(o.x + (d & 7) - 4, IMAGE_WIDTH);
      o.y2 = clampTo(o.y + ((d >> 3) & 7) - 4, IMAGE_HEIGHT);
      break;
    }
    case Move:
      in.point(o.x, o.y);
      in.point(o.x2, o.y2);
      break;
    default:
      in.point(o.x, o.y);
      break;
  }
  return o;
}

void apply(CheckedGame& g, const Operation& o) {
  switch (kindOf(o.op)) {
    case LeftPress:
      g.mouseDown(PointerButton::Left, o.x, o.y);
      break;
    case LeftRelease:
      g.click();
      g.mouseUp(PointerButton::Left, o.x, o.y);
      break;
    case RightPress:
      g.mouseDown(PointerButton::Right, o.x, o.y);
      break;
    case RightRelease:
      g.mouseUp(PointerButton::Right, o.x, o.y);
      break;
    case MiddlePress:
      g.mouseDown(PointerButton::Middle, o.x, o.y);
      break;
    case MiddleRelease:
      g.mouseUp(PointerButton::Middle, o.x, o.y);
      break;
    case LeftClick:
      leftClick(g, o.x, o.y);
      break;
    case RightClick:
    case RightClick + 1:
      rightClick(g, o.x, o.y);
      break;
    case DoubleClick:
    case DoubleClick + 1:
      doubleClick(g, o.x, o.y, o.x2, o.y2);
      break;
    case Zoom:
      g.zoom();
      break;
    case Reset:
      g.reset((o.op & SAVE_BIT) != 0);
      break;
    case Start:
      g.start();
      break;
    case Move:
      leftClick(g, o.x, o.y);
      rightClick(g, o.x2, o.y2);
      break;
  }
}

}  // namespace

std::string playEngineInput(const std::uint8_t* data, std::size_t size) {
  static GameSession session(false);
  CheckedGame g(session);
  playEngineInput(g, data, size);
  return g.failure;
}

void playEngineInput(CheckedGame& g, const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  g.game().ignoreEnabled = (in.byte() & 1) != 0;
  g.startUp();
  Operation last[2];  // the two operations before, the older first
  while (!in.done() && g.ok()) {
    const Operation o = decode(in);
    if (kindOf(o.op) == Repeat) {
      // A long game from a short input (op 0xF7): the moves past the 151 recorded ones.
      const int times = o.op == LONG_REPEAT ? LONG_REPEAT_TIMES : 1 + (o.op >> 4);
      for (int k = 0; k < times && g.ok(); ++k)
        for (const Operation& r : last)
          if (r.op >= 0 && !isBoardWide(r.op)) apply(g, r);
      continue;
    }
    apply(g, o);
    last[0] = last[1];
    last[1] = o;
  }
  g.checkNow("the last operation");
}

namespace engine_input {
void appendPoint(std::string& bytes, int x, int y) {
  bytes += static_cast<char>(x & 0xFF);
  bytes += static_cast<char>(x >> 8);
  bytes += static_cast<char>(y & 0xFF);
  bytes += static_cast<char>(y >> 8);
}
}  // namespace engine_input

}  // namespace talvo::fuzz
