/*
 * Plays the window's part for a Game: board and button handlers ask enabled() about their control
 * in the game's ControlStates and, if it passes, hand the event on. The session is also the game's
 * observer, so the game's reports come back as callbacks. reset() and open() store their answer in
 * saveInRecordFiles_ before they call the game, because recordFilesOffered() reads it. startUp()
 * has to come first, since the constructor builds a Game without starting it.
 */
#include "fuzz/GameSession.h"

#include "records/PuzzleFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::fuzz {

using namespace talvo::view;

using namespace talvo::model;

namespace {

constexpr int SURFACE_WIDTH = BOARD_IMAGE_WIDTH;
constexpr int SURFACE_HEIGHT = BOARD_IMAGE_HEIGHT;
constexpr Rgb WHITE = 0xFFFFFF;

}  // namespace

GameSession::GameSession(bool paint)
    : surfaceWidth_(paint ? SURFACE_WIDTH : 1),
      surfaceHeight_(paint ? SURFACE_HEIGHT : 1),
      surface_(surfaceWidth_, surfaceHeight_, WHITE),
      canvas_(surface_),
      game_(std::make_unique<talvo::game::Game>(images_, observer())) {
  images_.surface = &canvas_;
  useBoardPictures(images_);
}

// The window's save button runs the save dialog, which is cancelled here and so
// writes nothing.
void GameSession::recordFilesOffered() {
  ++recordFilesShown;
  if (saveInRecordFiles_) game_->recordSaved();
}

// The old Game is destroyed here, so a reference taken earlier from game() dangles afterwards;
// shownCount and ignoreEnabled keep their values.
void GameSession::startUp() {
  recordFilesShown = 0;
  recordFromPlay = true;
  surface_.SetSize(surfaceWidth_, surfaceHeight_, WHITE);
  game_ = std::make_unique<talvo::game::Game>(images_, observer());
  game_->startUp();
}

void GameSession::mouseDown(PointerButton b, int x, int y) {
  if (enabled(controls().boardEnabled)) game_->press(b, x, y);
}

void GameSession::mouseUp(PointerButton b, int x, int y) {
  if (enabled(controls().boardEnabled)) game_->release(b, x, y);
}

void GameSession::click() {}  // Image1Click does nothing

void GameSession::dblClick() {
  if (enabled(controls().boardEnabled)) game_->doubleClick();
}

void GameSession::zoom() {
  if (enabled(controls().zoomEnabled)) game_->zoom();
}

void GameSession::reset(bool saveInRecordFiles) {
  if (!enabled(controls().resetEnabled)) return;
  saveInRecordFiles_ = saveInRecordFiles;
  game_->reset();
}

void GameSession::start() {
  if (!enabled(controls().newGameOffered())) return;
  game_->start();
  recordFromPlay = true;
}

// An accepted and a refused file both return an empty string; a caught exception returns its text.
// recordFromPlay is cleared after openRecord() returns true, so a refusal or an error leaves it
// alone.
std::string GameSession::open(const std::string& fileName, bool saveInRecordFiles) {
  saveInRecordFiles_ = saveInRecordFiles;
  game_->offerRecordFiles();
  try {
    // Only an accepted file reaches the record, all of it.
    if (game_->openRecord(fileName)) recordFromPlay = false;
  } catch (const RecordError& e) {
    return e.what();
  } catch (const PuzzleFileError& e) {
    // A damaged puzzle file: refused as the shell refuses it, the game as it was.
    return e.what();
  }
  return {};
}

void GameSession::startReplay() {
  if (enabled(controls().replayShown)) game_->startReplay();
}

// The && keeps the game's tick from running while the timer is off; ignoreEnabled has no say here.
bool GameSession::tick() { return controls().replayTimerOn && game_->tick(); }

void GameSession::stopReplay() {
  if (enabled(controls().stopEnabled)) game_->stopReplay();
}

std::optional<MoveOutcome> GameSession::makeMove(const GameMove& m) { return game_->makeMove(m); }

}  // namespace talvo::fuzz
