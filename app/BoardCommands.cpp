#include "BoardCommands.h"

#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"
#include "RecordFile.h"
#include "ReplayPlayer.h"

void BoardCommands::formCreate() {
  PuzzleState& s = s_;
  record_.recordEnd = 0;
  record_.moveCount = 0;
  view_.showMoveCount(record_.moveCount);
  s.clearMoveRecord();
  s.dirDown = s.dirUp = s.dirRight = s.dirLeft = 0;
  s.puzzleNo = 1;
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

void BoardCommands::offerRecordFiles() {
  record_.goalTest();
  if (s_.notSolved == 0) window_.showRecordFiles();
}

void BoardCommands::reset() {
  offerRecordFiles();
  if (s_.notSolved != 0) {
    window_.setVisible(Control::Start, true);
    window_.setVisible(Control::Replay, false);
  }
  renderer_.drawBackground();
  window_.setEnabled(Control::Board, false);
  window_.setEnabled(Control::Zoom, false);
  loadPuzzle(s_);
  window_.setEnabled(Control::Start, true);
}

void BoardCommands::start() {
  PuzzleState& s = s_;
  if (window_.puzzleChoice() == -1) window_.setPuzzleChoice(0);
  // A replay of a refused record can leave a puzzle number no puzzle has; the board
  // then matches no start position, so take the chosen puzzle again.
  if (!isPuzzleNo(s.puzzleNo)) window_.takePuzzleChoice();
  s.clearMoveRecord();
  record_.recordEnd = 0;
  s.moveRecord[0] = s.puzzleNo;
  // Whatever came before (a replay that turned a piece, a record opened), the game starts
  // from the chosen puzzle's own layout and pieces, and with no piece picked.
  loadLayoutAndList(s);
  s.picked = 0;
  renderer_.drawBackground();
  renderer_.loadStartPositionsAndDraw();
  window_.setEnabled(Control::Board, true);
  window_.setEnabled(Control::Zoom, true);
  record_.moveCount = 0;
  view_.showMoveCount(record_.moveCount);
}

void BoardCommands::leave() {
  offerRecordFiles();
  window_.setEnabled(Control::ReplayTimer, false);
}

bool BoardCommands::openRecord(const std::string& fileName) {
  PuzzleState& s = s_;
  const bool accepted = loadRecordFile(s, record_, fileName);
  if (accepted) {
    window_.setVisible(Control::Replay, true);
    replayPos = 0;
    s.puzzleNo = s.moveRecord[0];
    loadPuzzle(s);
    // The board is now another start: a pick made before names a piece that may not be
    // in play any more, and a right click would lift it from cells it does not hold.
    s.picked = 0;
    window_.setPuzzleChoice(-1);
    window_.setEnabled(Control::Start, false);
    // The picture still shows the game before while board holds the record's start: no
    // move may act on it until the next puzzle start, as after a replay.
    window_.setEnabled(Control::Board, false);
  } else {
    window_.setVisible(Control::Replay, false);
  }
  window_.setEnabled(Control::Zoom, true);
  return accepted;
}

void BoardCommands::recordSaved() {
  if (s_.moveRecord[0] != 0) {
    window_.setVisible(Control::Replay, true);
    window_.setEnabled(Control::Start, false);
    window_.setEnabled(Control::Stop, true);
  } else {
    window_.setVisible(Control::Replay, false);
  }
}

void BoardCommands::puzzleChosen() {
  window_.setVisible(Control::Start, false);
  window_.setVisible(Control::Replay, false);
  record_.recordEnd = 0;
  record_.moveCount = 0;
  view_.showMoveCount(record_.moveCount);
  s_.notSolved = 1;
}

void BoardCommands::startReplay() {
  renderer_.drawBackground();
  s_.puzzleNo = s_.moveRecord[0];
  prepareReplay();
  s_.notSolved = 0;
}

void BoardCommands::prepareReplay() {
  PuzzleState& s = s_;
  s.fillPositions(0);
  loadLayoutAndList(s);
  renderer_.loadStartPositionsAndDraw();
  replayPos = 0;
  window_.setEnabled(Control::Zoom, false);
  window_.setEnabled(Control::ReplayTimer, true);
  window_.setVisible(Control::Replay, false);
  window_.setEnabled(Control::Stop, true);
  window_.setEnabled(Control::Reset, false);
  // From here on board holds the puzzle's start while the picture follows the replay:
  // no move may act on it until the next puzzle start enables the board again.
  window_.setEnabled(Control::Board, false);
}

bool BoardCommands::tick() {
  if (replayTick(s_, replayPos, view_) != ReplayTick::Ended) return true;
  window_.setEnabled(Control::ReplayTimer, false);
  window_.setEnabled(Control::Stop, false);
  window_.setVisible(Control::Replay, true);
  window_.setEnabled(Control::Reset, true);
  return false;
}

void BoardCommands::stopReplay() {
  window_.setEnabled(Control::ReplayTimer, false);
  window_.setEnabled(Control::Stop, false);
  window_.setEnabled(Control::Reset, true);
}

namespace {

template <class Step>
bool retrace(PuzzleState& s, MoveRecord& record, BoardRenderer& renderer, MoveView& view, Step step) {
  if (!step()) return false;
  s.picked = 0;
  renderer.drawBackground();
  renderer.drawAllActivePieces();
  view.showMoveCount(record.moveCount);
  return true;
}

}  // namespace

bool BoardCommands::undo(GameHistory& history) {
  return retrace(s_, record_, renderer_, view_, [&] { return history.undo(); });
}

bool BoardCommands::redo(GameHistory& history) {
  return retrace(s_, record_, renderer_, view_, [&] { return history.redo(); });
}
