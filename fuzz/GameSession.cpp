#include "GameSession.h"

#include <array>

#include "PuzzleCatalogue.h"
#include "SysUtils.h"
#include "Zoom.h"

namespace {

constexpr int SURFACE_WIDTH = BOARD_IMAGE_WIDTH;
constexpr int SURFACE_HEIGHT = BOARD_IMAGE_HEIGHT;
constexpr TColor WHITE = 0xFFFFFF;

}  // namespace

void GameSession::View::erasePieceAtPosition() { g_.renderer_.erasePieceAtPosition(); }
void GameSession::View::drawPieceAtTarget() { g_.renderer_.drawPieceAtTarget(); }
void GameSession::View::showMoveCount(int moveCount) { g_.shownCount = moveCount; }

GameSession::GameSession(bool paint)
    : surfaceWidth_(paint ? SURFACE_WIDTH : 1),
      surfaceHeight_(paint ? SURFACE_HEIGHT : 1),
      s_(std::make_unique<PuzzleState>(0)),
      surface_(surfaceWidth_, surfaceHeight_, WHITE),
      canvas_(surface_),
      renderer_(*s_, images_),
      view_(*this),
      record_(*s_, view_),
      engine_(*s_, record_, view_),
      controls_(*this),
      commands_(*s_, record_, renderer_, view_, controls_) {
  images_.surface = &canvas_;
  useBoardPictures(images_);
}

bool* GameSession::Controls::flag(Control c, bool visible) {
  GameSession& g = g_;
  switch (c) {
    case Control::Board: return visible ? nullptr : &g.image1Enabled;
    case Control::Zoom: return visible ? nullptr : &g.button1Enabled;
    case Control::Reset: return visible ? nullptr : &g.button2Enabled;
    case Control::Start: return visible ? &g.button3Shown : &g.button3Enabled;
    case Control::Replay: return visible ? &g.button5Shown : nullptr;
    case Control::Stop: return visible ? nullptr : &g.button6Enabled;
    case Control::ReplayTimer: return visible ? nullptr : &g.timer1Enabled;
  }
  return nullptr;
}

// The states the game never reads (the replay button's enabled, the stop button's shown ...) are not kept.
void GameSession::Controls::setEnabled(Control c, bool on) {
  if (bool* f = flag(c, false)) *f = on;
}

void GameSession::Controls::setVisible(Control c, bool on) {
  if (bool* f = flag(c, true)) *f = on;
}

// The window's save button runs the save dialog, which is cancelled here and so
// writes nothing.
void GameSession::Controls::showRecordFiles() {
  ++g_.recordFilesShown;
  if (g_.saveInRecordFiles_) g_.commands_.recordSaved();
}

void GameSession::Controls::setPuzzleChoice(int itemIndex) {
  g_.puzzleChoice = itemIndex;
  if (itemIndex != -1) takePuzzleChoice();
}

void GameSession::Controls::takePuzzleChoice() {
  if (g_.puzzleChoice >= 0 && g_.puzzleChoice < PUZZLE_COUNT) g_.s_->puzzleNo = g_.puzzleChoice + 1;
}

void GameSession::startUp() {
  engine_.rightDistance = engine_.leftDistance = engine_.downDistance = engine_.upDistance = 0;
  image1Enabled = button1Enabled = button2Enabled = true;
  button3Shown = button3Enabled = false;
  button5Shown = false;
  button6Enabled = false;
  timer1Enabled = false;
  puzzleChoice = 0;
  commands_.replayPos = 0;
  recordFilesShown = 0;
  record_.recordHasBadFlag = 0;
  if (startState_) {
    *s_ = *startState_;
    surface_ = startSurface_;
  } else {
    *s_ = PuzzleState(0);
    surface_.SetSize(surfaceWidth_, surfaceHeight_, WHITE);
    commands_.formCreate();
    startState_ = std::make_unique<PuzzleState>(*s_);
    startSurface_ = surface_;
  }
  record_.recordEnd = 0;
  record_.moveCount = 0;
  shownCount = record_.moveCount;
}

void GameSession::mouseDown(PointerButton b, int x, int y) {
  if (enabled(image1Enabled)) engine_.mouseDown(b, x, y);
}

void GameSession::mouseUp(PointerButton b, int x, int y) {
  if (enabled(image1Enabled)) engine_.mouseUp(b, x, y);
}

void GameSession::click() {}  // Image1Click does nothing

void GameSession::dblClick() {
  if (enabled(image1Enabled)) engine_.dblClick();
}

void GameSession::zoom() {
  if (enabled(button1Enabled)) zoomBoard(*s_, renderer_);
}

void GameSession::reset(bool saveInRecordFiles) {
  if (!enabled(button2Enabled)) return;
  saveInRecordFiles_ = saveInRecordFiles;
  commands_.reset();
}

void GameSession::start() {
  if (enabled(button3Shown && button3Enabled)) commands_.start();
}

std::string GameSession::open(const std::string& fileName, bool saveInRecordFiles) {
  saveInRecordFiles_ = saveInRecordFiles;
  commands_.offerRecordFiles();
  try {
    commands_.openRecord(fileName);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

void GameSession::startReplay() {
  if (enabled(button5Shown)) commands_.startReplay();
}

bool GameSession::tick() { return timer1Enabled && commands_.tick(); }

void GameSession::stopReplay() {
  if (enabled(button6Enabled)) commands_.stopReplay();
}
