#include "GameSession.h"

#include <array>

#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"
#include "RecordFile.h"
#include "ReplayPlayer.h"
#include "SysUtils.h"
#include "Zoom.h"

namespace {

constexpr int SURFACE_WIDTH = 441;
constexpr int SURFACE_HEIGHT = 401;
constexpr TColor WHITE = 0xFFFFFF;

// The 110 pictures, decoded once for the life of the process.
const std::array<TBitmap, 112>& boardPictures() {
  static const std::array<TBitmap, 112> pictures = [] {
    std::array<TBitmap, 112> p;
    for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) loadBoardPicture(n, p[n]);
    return p;
  }();
  return pictures;
}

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
      engine_(*s_, record_, view_) {
  images_.surface = &canvas_;
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) images_.picture[n] = &boardPictures()[n];
}

void GameSession::startUp() {
  engine_.rightDistance = engine_.leftDistance = engine_.downDistance = engine_.upDistance = 0;
  image1Enabled = button1Enabled = button2Enabled = true;
  button3Shown = button3Enabled = false;
  button5Shown = false;
  button6Enabled = false;
  timer1Enabled = false;
  puzzleChoice = 0;
  replayPos = 0;
  recordFilesShown = 0;
  record_.recordHasBadFlag = 0;
  if (startState_) {
    *s_ = *startState_;
    surface_ = startSurface_;
  } else {
    formCreate();
    startState_ = std::make_unique<PuzzleState>(*s_);
    startSurface_ = surface_;
  }
  record_.recordEnd = 0;
  record_.moveCount = 0;
  shownCount = record_.moveCount;
}

void GameSession::formCreate() {
  PuzzleState& s = *s_;
  s = PuzzleState(0);
  surface_.SetSize(surfaceWidth_, surfaceHeight_, WHITE);
  record_.recordEnd = 0;
  record_.moveCount = 0;
  shownCount = record_.moveCount;
  s.clearMoveRecord();
  s.dirDown = s.dirUp = s.dirRight = s.dirLeft = 0;
  s.puzzleNo = 1;  // TForm2's FormCreate chooses the first item as well
  s.moveRecord[0] = s.puzzleNo;
  loadLayout(s, 1);
  loadPieceList(s, 1);
  loadStartPositions(s, 1);
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.fillCellOrigins(20, 20);
  renderer_.drawBackground();
  loadPieceList(s, 1);
  renderer_.loadStartPositionsAndDraw();
  renderer_.drawAllActivePieces();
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

void GameSession::offerRecordFiles(bool saveInRecordFiles) {
  record_.goalTest();
  if (s_->notSolved != 0) return;
  ++recordFilesShown;
  if (!saveInRecordFiles) return;
  // TForm3's save: the save dialog is cancelled, which writes and changes nothing.
  if (s_->moveRecord[0] != 0) {
    button5Shown = true;
    button3Enabled = false;
    button6Enabled = true;
  } else {
    button5Shown = false;
  }
}

void GameSession::reset(bool saveInRecordFiles) {
  if (!enabled(button2Enabled)) return;
  offerRecordFiles(saveInRecordFiles);
  if (s_->notSolved != 0) {
    button3Shown = true;
    button5Shown = false;
  }
  renderer_.drawBackground();
  image1Enabled = false;
  button1Enabled = false;
  loadPuzzle(*s_);
  button3Enabled = true;
}

void GameSession::start() {
  if (!enabled(button3Shown && button3Enabled)) return;
  PuzzleState& s = *s_;
  // RadioGroup1Click on the first item when the choice was cleared; a puzzle number
  // no puzzle has (left by the replay of a refused record) takes the choice again.
  if (puzzleChoice == -1) {
    puzzleChoice = 0;
    s.puzzleNo = 1;
  }
  if (s.puzzleNo < 1 || s.puzzleNo > PUZZLE_COUNT) s.puzzleNo = 1;
  s.clearMoveRecord();
  record_.recordEnd = 0;
  s.moveRecord[0] = s.puzzleNo;
  if (s.puzzleNo == 1) {
    loadLayout(s, 1);
    loadPieceList(s, 1);
  }
  renderer_.drawBackground();
  renderer_.loadStartPositionsAndDraw();
  image1Enabled = true;
  button1Enabled = true;
  record_.moveCount = 0;
  shownCount = record_.moveCount;
}

std::string GameSession::open(const std::string& fileName, bool saveInRecordFiles) {
  PuzzleState& s = *s_;
  offerRecordFiles(saveInRecordFiles);
  bool accepted = false;
  try {
    accepted = loadRecordFile(s, record_, fileName);
  } catch (const Exception& e) {
    return e.Message();
  }
  if (accepted) {
    button5Shown = true;
    replayPos = 0;
    s.puzzleNo = s.moveRecord[0];
    loadPuzzle(s);
    puzzleChoice = -1;
    button3Enabled = false;
  } else {
    button5Shown = false;
  }
  button1Enabled = true;
  return {};
}

void GameSession::prepareReplay() {
  PuzzleState& s = *s_;
  s.fillPositions(0);
  loadLayoutAndList(s);
  renderer_.loadStartPositionsAndDraw();
  replayPos = 0;
  button1Enabled = false;
  timer1Enabled = true;
  button5Shown = false;
  button6Enabled = true;
  button2Enabled = false;
  // The replay moves the picture and positions while board keeps the puzzle's start:
  // the board takes no gesture until the next start enables it again.
  image1Enabled = false;
}

void GameSession::startReplay() {
  if (!enabled(button5Shown)) return;
  renderer_.drawBackground();
  s_->puzzleNo = s_->moveRecord[0];
  prepareReplay();
  s_->notSolved = 0;
}

bool GameSession::tick() {
  if (!timer1Enabled) return false;
  if (replayTick(*s_, replayPos, view_) != ReplayTick::Ended) return true;
  timer1Enabled = false;
  button6Enabled = false;
  button5Shown = true;
  button2Enabled = true;
  return false;
}

void GameSession::stopReplay() {
  if (!enabled(button6Enabled)) return;
  timer1Enabled = false;
  button6Enabled = false;
  button2Enabled = true;
}
