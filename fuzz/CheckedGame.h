// A GameSession whose every handler is followed by the play invariants: the fuzz
// targets act through it and stop at the first failure it records.
#pragma once
#include <string>

#include "fuzz/GameSession.h"
#include "fuzz/PlayInvariants.h"

namespace talvo::fuzz {

class CheckedGame {
 public:
  explicit CheckedGame(GameSession& game) : g_(game) {}

  void startUp();
  void mouseDown(talvo::model::PointerButton b, int x, int y);
  void mouseUp(talvo::model::PointerButton b, int x, int y);
  void click();  // Image1Click, which the platform raises between a left press and its release
  void dblClick();
  // A move made through the move API, checked as a board event is; its outcome must
  // also say what the game did: Moved exactly when the move was made.
  talvo::model::MoveOutcome move(const talvo::model::GameMove& m);
  void zoom();
  void reset(bool saveInRecordFiles);
  void start();

  // The pointer position of the centre of a grid cell at the current scale.
  int cellCentreX(int col) const;
  int cellCentreY(int row) const;

  // Gestures on the centre of a cell as the platform delivers them: a left click (press,
  // Image1Click, release), a right click, and a pick followed by a right click.
  void leftClickCell(int row, int col);
  void rightClickCell(int row, int col);
  void step(int pickRow, int pickCol, int row, int col);

  // A fixed round of gestures on every piece the board holds: a pick on one of its
  // cells, a right click far away in each of the four directions, a double click.
  void probeEveryPiece();

  // Runs the checks of the current mode on the state as it is, the catalogue's
  // included (board events check everything but the catalogue).
  void checkNow(const std::string& after);

  GameSession& game() { return g_; }
  bool ok() const { return failure.empty(); }

  // What the checks expect follows the game's own mode (frozen()), whether the record is
  // play's own (GameSession::recordFromPlay) and one fact only the checks know: a board
  // event reached the game while its board was disabled, which the game never lets happen
  // (ignoreEnabled); from then on only the sanitizers and the geometry judge the rest of
  // the input.
  bool unguarded = false;
  // The grid holds another game than the picture shows (a record loaded, a replay, a reset
  // after them): no board event may change the game until the next start.
  bool frozen() const;

  std::string failure;  // the first failure, with the handler that led to it
  int acceptedMoves = 0;
  int recordPuzzle = 1;  // moveRecord[0] of the game being played

 private:
  std::string currentFailure() const;
  void afterBoardEvent(const char* what, int x, int y, const PlaySnapshot& before);
  void afterBoardEvent(const std::string& name, const PlaySnapshot& before);
  void fail(const std::string& after, const std::string& why);
  // Before a board event: leaves the game's own rules when the event would not reach
  // the engine in the game.
  void beforeBoardEvent();

  GameSession& g_;
};

}  // namespace talvo::fuzz
