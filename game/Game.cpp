#include "game/Game.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "game/ReplayPlayer.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleStart.h"
#include "records/RecordFile.h"
#include "view/Zoom.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace talvo::game {

const char* modeName(Mode m) {
  switch (m) {
    case Mode::Playing:
      return "playing";
    case Mode::Reset:
      return "reset";
    case Mode::Loaded:
      return "loaded";
    case Mode::Replaying:
      return "replaying";
    case Mode::Replayed:
      return "replayed";
  }
  return "?";
}

void Game::Painter::showMove(const MoveChange& change) {
  g_.renderer_.showMove(change);
  g_.drawn_ = true;
  g_.observer_.moveShown(change);
}

void Game::Painter::showMoveCount(int moveCount) { g_.observer_.moveCountShown(moveCount); }

Game::Finish::~Finish() {
  if (g_.drawn_) {
    g_.drawn_ = false;
    g_.observer_.boardDrawn();
  }
  g_.observer_.statusChanged();
}

Game::Game(const BoardImages& images, GameObserver& observer)
    : observer_(observer),
      renderer_(s_, images),
      painter_(*this),
      record_(s_, painter_),
      engine_(s_, record_, painter_),
      history_(s_, record_, engine_.moves()) {}

void Game::enter(Mode m) {
  mode_ = m;
  set(Control::Board, m == Mode::Playing);
}

void Game::told(Control control) { observer_.controlSet(control, controls_); }

// Told also when the control was so already: the command sets it, as the table has it.
void Game::set(Control control, bool on) {
  controls_.flag(control) = on;
  told(control);
}

void Game::showMoveCount() { observer_.moveCountShown(record_.moveCount); }

void Game::drawBackground() {
  renderer_.drawBackground();
  drawn_ = true;
}

void Game::drawPieces() {
  renderer_.drawAllActivePieces();
  drawn_ = true;
  shownPuzzle_ = s_.puzzleNo;
}

void Game::loadStartPositionsAndDraw() {
  renderer_.loadStartPositionsAndDraw();
  drawn_ = true;
  shownPuzzle_ = s_.puzzleNo;
}

void Game::loadStartAndDraw() {
  if (playsOwnPuzzle()) {
    loadStart(s_, own_->pieces);
    drawPieces();
    return;
  }
  loadLayoutAndList(s_);
  loadStartPositionsAndDraw();
}

bool Game::takesMoves() const { return mode_ == Mode::Playing && !controls_.replayTimerOn; }

int Game::pickedType() const { return controls_.boardEnabled ? engine_.pickedType() : 0; }

std::optional<Game::ReplayProgress> Game::replayProgress() const {
  if (!controls_.replayTimerOn) return std::nullopt;
  const int length = replayLength(s_);
  return ReplayProgress{std::min(std::max(replayPos_, 0) / ENTRIES_PER_MOVE, length), length};
}

std::string Game::recordLine() const { return ::recordLine(s_); }

PieceAt Game::pieceAt(int type) const {
  if (!isTypeIndex(type)) return {type, 0, 0};
  return {type, s_.positions[type][0], s_.positions[type][1]};
}

std::vector<int> Game::piecesInPlay() const {
  std::vector<int> types;
  for (const int type : s_.activePieces)
    if (isPieceType(type)) types.push_back(type);
  return types;
}

std::vector<GamePosition> Game::positionsBeforeMoves() const {
  std::vector<GamePosition> out;
  for (const GameHistory::Position& before : history_.positionsBefore())
    out.push_back(positionOf(s_.puzzleNo, before.activePieces, before.positions));
  return out;
}

int Game::recordedMoves() const { return replayLength(s_); }

PixelRect Game::goalRect() const {
  const int cell = s_.cellSize;
  return {s_.cellX[0][GOAL_FIRST_COLUMN], s_.cellY[0][GOAL_FIRST_COLUMN],
          s_.cellX[BOX_ROWS - 1][GOAL_LAST_COLUMN] + cell, s_.cellY[BOX_ROWS - 1][GOAL_LAST_COLUMN] + cell};
}

PieceOutline Game::outline(int type) const { return pieceOutline(s_, type); }

void Game::startUp() {
  const Finish finish(*this);
  // The window's creation hides the start and replay buttons and disables the stop button.
  set(Control::StartShown, false);
  set(Control::ReplayShown, false);
  set(Control::Stop, false);
  PuzzleState& s = s_;
  s.puzzleNo = 1;
  record_.restart();
  showMoveCount();
  loadLayout(s, 1);
  loadPieceList(s, 1);
  loadStartPositions(s, 1);
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.fillCellOrigins(20, 20);
  drawBackground();
  loadPieceList(s, 1);
  loadStartPositionsAndDraw();
  drawPieces();
  clearHistory();
  enter(Mode::Playing);
}

// Gestures.

void Game::press(PointerButton b, int x, int y) {
  const Finish finish(*this);
  engine_.mouseDown(b, x, y);
  if (b == PointerButton::Left) dragAt_ = engine_.pickedType() != 0 ? engine_.cellAt(x, y) : std::nullopt;
}

void Game::release(PointerButton b, int x, int y) {
  const Finish finish(*this);
  if (b == PointerButton::Left) dragAt_.reset();
  const GestureMove g = engine_.releaseAsks(b, x, y);
  switch (g.ask) {
    case GestureMove::Ask::Nothing:
      return;
    case GestureMove::Ask::NoDirection:
      observer_.moveTried({g.move, MoveOutcome::NoDirection});
      return;
    case GestureMove::Ask::Move:
      tryMove(g.move, true);
      return;
  }
}

void Game::doubleClick() {
  const Finish finish(*this);
  const GestureMove g = engine_.doubleClickAsks();
  if (g.ask == GestureMove::Ask::Move) tryMove(g.move, true);
}

void Game::dragTo(int x, int y) {
  const Finish finish(*this);
  if (!dragAt_ || !takesMoves()) return;
  if (const std::optional<MoveEngine::Cell> to = engine_.cellAt(x, y)) stepTowards(*to);
}

// One cell at a time, so that a pointer that skipped cells (a fast drag) steps through each.
void Game::stepTowards(const MoveEngine::Cell& to) {
  while (dragAt_ && *dragAt_ != to) {
    const int type = engine_.pickedType();
    if (type == 0) {
      dragAt_.reset();
      return;
    }
    MoveEngine::Cell& at = *dragAt_;
    const int rows = to.row - at.row, cols = to.col - at.col;
    MoveKind d;
    if (std::abs(rows) >= std::abs(cols)) {
      d = rows > 0 ? MoveKind::Down : MoveKind::Up;
      at.row += rows > 0 ? 1 : -1;
    } else {
      d = cols > 0 ? MoveKind::Right : MoveKind::Left;
      at.col += cols > 0 ? 1 : -1;
    }
    tryMove(GameMove::step(type, d), false);
    engine_.pickPiece(type);
  }
}

MoveOutcome Game::tryMove(const GameMove& m, bool picked) {
  const GameHistory::Snapshot before = history_.capture();
  const MoveOutcome o = picked ? engine_.moves().movePicked(m) : engine_.moves().tryMove(m);
  // A move made or refused by the board needs a new pick.
  if (o == MoveOutcome::Moved || o == MoveOutcome::Blocked) engine_.dropPick();
  if (o == MoveOutcome::Moved) {
    history_.moveMade(m, before);
    unsaved_ = true;
  }
  if (!resuming_) observer_.moveTried({m, o});
  return o;
}

// The keyboard.

void Game::stepPicked(MoveKind d) {
  const Finish finish(*this);
  const int type = engine_.pickedType();
  if (!takesMoves() || type == 0) return;
  tryMove(GameMove::step(type, d), false);
  engine_.pickPiece(type);
}

void Game::turnPicked() {
  const Finish finish(*this);
  const int type = engine_.pickedType();
  if (!takesMoves() || type == 0) return;
  const MoveOutcome o = tryMove(GameMove::turn(type), false);
  engine_.pickPiece(o == MoveOutcome::Moved ? s_.rotateNext[type] : type);
}

void Game::cyclePick(int by) {
  const Finish finish(*this);
  if (!takesMoves()) return;
  const int picked = engine_.pickedType();
  int at = -1;
  for (int i = 0; i < PIECES_IN_PLAY; ++i)
    if (s_.activePieces[i] == picked) at = i;
  const int next = at < 0 ? (by > 0 ? 0 : PIECES_IN_PLAY - 1) : (at + by + PIECES_IN_PLAY) % PIECES_IN_PLAY;
  engine_.pickPiece(s_.activePieces[next]);
}

void Game::dropPick() {
  const Finish finish(*this);
  if (takesMoves()) engine_.dropPick();
}

std::optional<MoveOutcome> Game::makeMove(const GameMove& m) {
  const Finish finish(*this);
  if (!takesMoves()) return std::nullopt;
  return tryMove(m, false);
}

// Undo and redo: the game as it was, the board redrawn from its positions (which paints
// what the moves painted), the count shown, no piece picked.
void Game::retraced() {
  engine_.dropPick();
  drawBackground();
  drawPieces();
  showMoveCount();
}

bool Game::undo() {
  const Finish finish(*this);
  if (!takesMoves() || !history_.undo()) return false;
  retraced();
  unsaved_ = true;
  return true;
}

bool Game::redo() {
  const Finish finish(*this);
  if (!takesMoves() || !history_.redo()) return false;
  retraced();
  unsaved_ = true;
  return true;
}

// The commands.

void Game::zoom() {
  const Finish finish(*this);
  controls_.zoomCaption = zoomBoard(s_, renderer_);
  drawn_ = true;
  told(Control::ZoomCaption);
}

void Game::offerRecordFiles() {
  const Finish finish(*this);
  record_.goalTest();
  if (s_.notSolved == 0) observer_.recordFilesOffered();
}

void Game::reset() {
  const Finish finish(*this);
  offerRecordFiles();
  resetBoard();
}

void Game::newGame(int item) {
  const Finish finish(*this);
  if (!newGameAllowed()) return;
  record_.goalTest();  // what the reset's own test finds, without its offer
  resetBoard();
  setPuzzleChoice(item);
  start();
}

void Game::restart() {
  const Finish finish(*this);
  if (!canRestart()) return;
  if (playsOwnPuzzle()) {
    const records::PuzzleDescription puzzle = *own_;
    playPuzzle(puzzle);
    return;
  }
  newGame(s_.puzzleNo - 1);
}

bool Game::playPuzzle(const records::PuzzleDescription& puzzle) {
  const Finish finish(*this);
  if (!newGameAllowed() || !checkStart(puzzle.pieces).ok()) return false;
  record_.goalTest();  // as newGame: the reset's own test, without its offer
  own_ = puzzle;
  s_.puzzleNo = NOT_BUILT_IN;
  resetBoard();
  setPuzzleChoice(-1);
  start();
  return true;
}

void Game::clearHistory() { history_.clear(); }

// The reset after its goal test.
void Game::resetBoard() {
  if (s_.notSolved != 0) {
    set(Control::StartShown, true);
    set(Control::ReplayShown, false);
  }
  drawBackground();
  enter(Mode::Reset);
  set(Control::Zoom, false);
  if (playsOwnPuzzle())
    loadStart(s_, own_->pieces);
  else
    loadPuzzle(s_);
  set(Control::Start, true);
  clearHistory();
}

void Game::takePuzzleChoice() {
  const int item = controls_.puzzleChoice;
  if (item >= 0 && item < PUZZLE_COUNT) {
    s_.puzzleNo = item + 1;
    own_.reset();
  }
}

void Game::setPuzzleChoice(int itemIndex) {
  const Finish finish(*this);
  controls_.puzzleChoice = itemIndex;
  told(Control::PuzzleChoice);
  // Choosing an item takes its puzzle, as a click on it would; clearing takes nothing.
  if (itemIndex != -1) takePuzzleChoice();
}

void Game::setReplayInterval(int ms) {
  const Finish finish(*this);
  controls_.replayIntervalMs = ms;
  told(Control::ReplayInterval);
}

void Game::start() {
  const Finish finish(*this);
  PuzzleState& s = s_;
  // The puzzle-choice button can be shown during a replay (a reset that saved the solved
  // game, then a replay);
  // a replay going on would move the pieces of the new game under the player.
  if (controls_.replayTimerOn) {
    set(Control::ReplayTimer, false);
    set(Control::Stop, false);
    set(Control::Reset, true);
  }
  // A puzzle not built in starts again from its own pieces, with no item chosen.
  const bool own = playsOwnPuzzle();
  if (controls_.puzzleChoice == -1 && !own) setPuzzleChoice(0);
  // A replay of a refused record can leave a puzzle number no puzzle has; the board
  // then matches no start position, so take the chosen puzzle again.
  if (!isPuzzleNo(s.puzzleNo) && !own) takePuzzleChoice();
  record_.restart();
  // Whatever came before (a replay that turned a piece, a record opened), the game starts
  // from the chosen puzzle's own layout and pieces, and with no piece picked.
  if (own) {
    engine_.dropPick();
    drawBackground();
    loadStartAndDraw();
  } else {
    loadLayoutAndList(s);
    engine_.dropPick();
    drawBackground();
    loadStartPositionsAndDraw();
  }
  enter(Mode::Playing);
  set(Control::Zoom, true);
  showMoveCount();
  clearHistory();
  // A new game is saved to a file of its own: the save command asks for it again.
  savedTo_.clear();
  unsaved_ = false;
}

void Game::leave() {
  const Finish finish(*this);
  offerRecordFiles();
  set(Control::ReplayTimer, false);
  if (mode_ == Mode::Replaying) mode_ = Mode::Replayed;
}

bool Game::openRecord(const std::string& fileName) {
  const Finish finish(*this);
  if (looksLikePuzzleText(readRecordFileText(fileName))) {
    openPuzzleGame(readPuzzleGame(fileName));
    return true;
  }
  PuzzleState& s = s_;
  const bool accepted = loadRecordFile(s, record_, fileName);
  if (accepted) {
    set(Control::ReplayShown, true);
    replayPos_ = 0;
    s.puzzleNo = s.moveRecord[0];
    own_.reset();
    loadPuzzle(s);
    recordTaken();
  } else {
    // A refused file leaves the game as it was, its undo history included.
    set(Control::ReplayShown, false);
  }
  set(Control::Zoom, true);
  return accepted;
}

void Game::openPuzzleGame(const records::PuzzleGame& game) {
  const Finish finish(*this);
  if (!game.hasRecord) {
    playPuzzle(game.puzzle);
    return;
  }
  // As an accepted record of one of the five is taken.
  record_.takeRecord(game.entries, game.scan);
  set(Control::ReplayShown, true);
  replayPos_ = 0;
  own_ = game.puzzle;
  s_.puzzleNo = NOT_BUILT_IN;
  loadStart(s_, own_->pieces);
  recordTaken();
  set(Control::Zoom, true);
}

void Game::recordTaken() {
  // The board is now another start: a pick made before names a piece that may not be
  // in play any more, and a right click would lift it from cells it does not hold.
  engine_.dropPick();
  setPuzzleChoice(-1);
  set(Control::Start, false);
  // The picture still shows the game before while board holds the record's start: no
  // move may act on it until the next puzzle start, as after a replay.
  enter(Mode::Loaded);
  // A record of its own: nothing to take back, and it is saved to a file of its own.
  clearHistory();
  savedTo_.clear();
  unsaved_ = false;
}

void Game::saveRecord(const std::string& fileName) {
  if (playsOwnPuzzle())
    savePuzzleGame(*own_, s_, fileName);
  else
    saveRecordLine(recordLine(), fileName);
  savedTo_ = fileName;
  unsaved_ = false;
}

void Game::recordSaved() {
  const Finish finish(*this);
  if (s_.moveRecord[0] != 0 || playsOwnPuzzle()) {
    set(Control::ReplayShown, true);
    set(Control::Start, false);
    set(Control::Stop, true);
  } else {
    set(Control::ReplayShown, false);
  }
}

void Game::puzzleChosen() {
  const Finish finish(*this);
  set(Control::StartShown, false);
  set(Control::ReplayShown, false);
  record_.recordEnd = 0;
  record_.moveCount = 0;
  showMoveCount();
  s_.notSolved = 1;
}

void Game::startReplay() {
  const Finish finish(*this);
  replayPaused_ = false;
  drawBackground();
  s_.puzzleNo = s_.moveRecord[0];
  prepareReplay();
  s_.notSolved = 0;
  clearHistory();
}

void Game::prepareReplay() {
  PuzzleState& s = s_;
  s.fillPositions(0);
  loadStartAndDraw();
  replayPos_ = 0;
  set(Control::Zoom, false);
  set(Control::ReplayTimer, true);
  set(Control::ReplayShown, false);
  set(Control::Stop, true);
  set(Control::Reset, false);
  // From here on board holds the puzzle's start while the picture follows the replay:
  // no move may act on it until the next puzzle start enables the board again.
  enter(Mode::Replaying);
}

bool Game::tick() {
  const Finish finish(*this);
  const ReplayTick t = replayTick(s_, replayPos_, painter_);
  // The pieces move under any pick.
  if (t == ReplayTick::Played) engine_.dropPick();
  if (t != ReplayTick::Ended) return true;
  set(Control::ReplayTimer, false);
  set(Control::Stop, false);
  set(Control::ReplayShown, true);
  set(Control::Reset, true);
  if (mode_ == Mode::Replaying) mode_ = Mode::Replayed;
  return false;
}

void Game::stopReplay() {
  const Finish finish(*this);
  set(Control::ReplayTimer, false);
  set(Control::Stop, false);
  set(Control::Reset, true);
  if (mode_ == Mode::Replaying) mode_ = Mode::Replayed;
}

// The steered replay.

bool Game::replayAtEnd() const { return mode_ == Mode::Replayed && replayPos_ % ENTRIES_PER_MOVE == 1; }

int Game::replayShown() const {
  return std::min(std::max(replayPos_, 0) / ENTRIES_PER_MOVE, replayLength(s_));
}

void Game::pauseReplay() {
  const Finish finish(*this);
  if (!controls_.replayTimerOn || replayPaused_) return;
  replayPaused_ = true;
  told(Control::ReplayTimer);
}

void Game::resumeReplay() {
  const Finish finish(*this);
  if (!replayPaused()) return;
  replayPaused_ = false;
  told(Control::ReplayTimer);
}

// Every move a record counts is a tick that shows or skips it, never the end: the ticks up
// to `shown` leave the replay under way.
void Game::replayMovesUpTo(int shown) {
  const int target = std::min(shown, replayLength(s_));
  while (replayShown() < target) replayTick(s_, replayPos_, painter_);
  engine_.dropPick();
}

// What the replay button does, paused, then the moves as the timer showed them.
void Game::replayFromStart(int shown) {
  replayPaused_ = true;
  drawBackground();
  prepareReplay();
  replayMovesUpTo(shown);
}

// The ticks after the last counted move, as the timer gives them, to the replay's end.
void Game::replayOnToTheEnd() {
  while (tick()) {
  }
}

void Game::stepReplayForward() {
  const Finish finish(*this);
  if (!controls_.replayTimerOn) return;
  pauseReplay();
  replayMovesUpTo(replayShown() + 1);
  if (replayShown() >= replayLength(s_)) replayOnToTheEnd();
}

void Game::stepReplayBack() {
  const Finish finish(*this);
  if (!replaySteerable() || replayShown() == 0) return;
  replayFromStart(replayShown() - 1);
}

void Game::replayToStart() {
  const Finish finish(*this);
  if (!replaySteerable()) return;
  replayFromStart(0);
}

void Game::replayToEnd() {
  const Finish finish(*this);
  if (!controls_.replayTimerOn) return;
  pauseReplay();
  replayMovesUpTo(replayLength(s_));
  replayOnToTheEnd();
}

void Game::replayTo(int moves) {
  const Finish finish(*this);
  if (!replaySteerable()) return;
  const int target = std::clamp(moves, 0, replayLength(s_));
  if (controls_.replayTimerOn && target >= replayShown()) {
    pauseReplay();
    replayMovesUpTo(target);
  } else {
    replayFromStart(target);
  }
}

void Game::setReplaySpeed(int ms) { setReplayInterval(std::clamp(ms, kFastestReplayMs, kSlowestReplayMs)); }

// Resume text: a header, the puzzle and scale, every move of the undo history as type and
// kind, how many are made, and the record line they must give.
namespace {

constexpr char kResumeHeader[] = "talvo-puzzle resume 1";
constexpr std::size_t kMostResumedMoves = 100000;
constexpr char kKinds[] = "?DURLT";  // MoveKind 1..5
constexpr char kResumePuzzle[] = "puzzle-file";

}  // namespace

std::optional<std::string> Game::resumeText() const {
  if (mode_ != Mode::Playing || record_.moveCount == 0 || isSolved()) return std::nullopt;
  std::string text = std::string(kResumeHeader) + "\npuzzle " + std::to_string(s_.puzzleNo) + "\nscale " +
                     std::to_string(s_.scale) + "\nmoves";
  for (const GameMove& m : history_.moves()) {
    text += ' ';
    text += std::to_string(m.type);
    text += kKinds[static_cast<int>(m.kind)];
  }
  text += "\nat " + std::to_string(history_.undoCount()) + "\nrecord " + recordLine() + "\n";
  // A puzzle not built in comes back from its own lines.
  if (playsOwnPuzzle()) {
    text += std::string(kResumePuzzle) + "\n";
    for (const std::string& line : puzzleLines(*own_)) text += line + "\n";
  }
  return text;
}

namespace {

struct ResumedGame {
  int puzzle = 0, scale = 0;
  std::vector<GameMove> moves;
  std::size_t at = 0;
  std::string record;
  std::optional<PuzzleDescription> own;  // for puzzle NOT_BUILT_IN
};

std::optional<ResumedGame> parseResume(const std::string& text) {
  std::istringstream in(text);
  std::string line, word;
  ResumedGame g;
  if (!std::getline(in, line) || line != kResumeHeader) return std::nullopt;
  if (!(in >> word) || word != "puzzle" || !(in >> g.puzzle) ||
      (!isPuzzleNo(g.puzzle) && g.puzzle != NOT_BUILT_IN))
    return std::nullopt;
  if (!(in >> word) || word != "scale" || !(in >> g.scale) || (g.scale != 1 && g.scale != 2))
    return std::nullopt;
  if (!(in >> word) || word != "moves" || !std::getline(in, line)) return std::nullopt;
  std::istringstream moves(line);
  while (moves >> word) {
    const char kind = word.back();
    const char* at = std::strchr(kKinds + 1, kind);
    if (!at || kind == '\0' || word.size() < 2 || g.moves.size() >= kMostResumedMoves) return std::nullopt;
    int type = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size() - 1, type);
    if (error != std::errc() || end != word.data() + word.size() - 1 || !isPieceType(type))
      return std::nullopt;
    g.moves.push_back({type, static_cast<MoveKind>(at - kKinds)});
  }
  if (!(in >> word) || word != "at" || !(in >> g.at) || g.at > g.moves.size()) return std::nullopt;
  if (!(in >> word) || word != "record" || !std::getline(in, line) || line.size() < 2) return std::nullopt;
  g.record = line.substr(1);
  if (g.puzzle == NOT_BUILT_IN) {
    if (!std::getline(in, line) || line != kResumePuzzle) return std::nullopt;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    try {
      g.own = parsePuzzleLines(lines, {});
    } catch (const PuzzleFileError&) {
      return std::nullopt;
    }
  }
  return g;
}

}  // namespace

std::optional<Game::ResumeFacts> Game::resumeFacts(const std::string& text) {
  const std::optional<ResumedGame> g = parseResume(text);
  if (!g) return std::nullopt;
  return ResumeFacts{g->puzzle, g->own ? g->own->name : std::string(), static_cast<int>(g->at)};
}

bool Game::resume(const std::string& text) {
  const Finish finish(*this);
  if (!newGameAllowed()) return false;
  const std::optional<ResumedGame> g = parseResume(text);
  if (g && g->own) {
    if (!playPuzzle(*g->own)) return false;
  } else {
    newGame(g ? g->puzzle - 1 : 0);
  }
  if (!g) return false;
  resuming_ = true;
  bool ok = true;
  for (const GameMove& m : g->moves) {
    if (tryMove(m, false) != MoveOutcome::Moved) {
      ok = false;
      break;
    }
  }
  resuming_ = false;
  for (std::size_t undone = g->moves.size(); ok && undone > g->at; --undone) ok = undo();
  ok = ok && recordLine() == g->record;
  if (!ok) {
    newGame(0);
    return false;
  }
  if (g->scale != s_.scale) zoom();
  unsaved_ = true;
  return true;
}

}  // namespace talvo::game
