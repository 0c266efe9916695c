// The main window without its widgets: a Game on its own state record, painting on an
// offscreen 441 x 401 surface, with the window's part played by plain fields (the count it
// shows, how often the record-files window came up). The fuzz targets and their
// regression tests drive the game through it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/Game.h"
#include "view/BoardImages.h"
#include "view/Raster.h"

namespace talvo::fuzz {

class GameSession : private talvo::game::GameObserver {
 public:
  // Without `paint` the renderer draws on a 1 x 1 surface: every call still runs with
  // its state changes and table lookups, but its pixel loops are clipped away. The fuzz
  // targets check the game, not the picture (the view's own tests cover that), and run
  // several times faster so.
  explicit GameSession(bool paint = true);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // A new game as the program starts it: puzzle 1 at its start, drawn at scale 1, controls
  // as after start-up.
  void startUp();

  // Board image events as the platform delivers them; none runs while the board is
  // disabled, unless `ignoreEnabled` is set (the game then sees every event).
  void mouseDown(talvo::model::PointerButton b, int x, int y);
  void mouseUp(talvo::model::PointerButton b, int x, int y);
  void click();
  void dblClick();

  // Buttons; each does nothing while its button is disabled or hidden (unless
  // `ignoreEnabled`). `saveInRecordFiles` answers the record-files window that a
  // full goal area brings up: press its save button (the save dialog cancelled) or
  // only close it.
  void zoom();                                 // Button1Click
  void reset(bool saveInRecordFiles = false);  // Button2Click
  void start();                                // Button3Click
  // Open1Click once the dialog has chosen `fileName`. Returns the developer's text of a
  // read error (the handler then stops), or an empty string.
  std::string open(const std::string& fileName, bool saveInRecordFiles = false);
  void startReplay();  // Button5Click
  bool tick();         // Timer1Timer while the replay timer is on; false once the replay has ended
  void stopReplay();   // Button6Click
  // A move made without a gesture, as a hint makes one; nullopt when the game takes none now.
  std::optional<talvo::model::MoveOutcome> makeMove(const talvo::model::GameMove& m);

  talvo::game::Game& game() { return *game_; }
  const talvo::game::Game& game() const { return *game_; }
  const talvo::game::ControlStates& controls() const { return game_->controls(); }
  // The game's own state record, which the tests may also break on purpose.
  talvo::model::PuzzleState& state() { return const_cast<talvo::model::PuzzleState&>(game_->state()); }
  const talvo::model::PuzzleState& state() const { return game_->state(); }
  const talvo::model::MoveRecord& record() const { return game_->record(); }
  const view::PixelImage& surface() const { return surface_; }
  int replayPos() const { return game_->replayPos(); }

  bool ignoreEnabled = false;
  // The record in memory is the one play wrote since the last start-up or start, not a
  // file's numbers.
  bool recordFromPlay = true;
  int shownCount = -1;       // what the move counter shows
  int recordFilesShown = 0;  // how often the record-files window came up

 private:
  void boardDrawn() override {}
  void moveCountShown(int moveCount) override { shownCount = moveCount; }
  void controlSet(talvo::game::Control, const talvo::game::ControlStates&) override {}
  void moveTried(const talvo::game::MoveAttempt&) override {}
  void recordFilesOffered() override;
  void statusChanged() override {}

  talvo::game::GameObserver& observer() { return *this; }
  bool enabled(bool control) const { return ignoreEnabled || control; }

  bool saveInRecordFiles_ = false;  // what the record-files window is answered

  int surfaceWidth_;
  int surfaceHeight_;
  view::PixelImage surface_;
  view::RasterCanvas canvas_;
  talvo::view::BoardImages images_;
  std::unique_ptr<talvo::game::Game> game_;
};

}  // namespace talvo::fuzz
