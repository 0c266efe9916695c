// What the main window offers beside the mouse: keyboard play, undo and redo of the game's
// moves, a proven hint from any position and the rest of a shortest solution played out.
// Every move and every undo is an operation of the Game; this keeps only the hint's search,
// its line and its marks.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/HintService.h"
#include "game/Game.h"
#include "model/GameHistory.h"
#include "model/GameMoves.h"
#include "solver/Hint.h"

namespace talvo::ui {

class PickMarkOverlay;
class PlayStatus;

class PlayAssist : public QObject {
  Q_OBJECT

 public:
  // Plays on `game`, says what it does in `status` and marks hints on `marks`.
  PlayAssist(talvo::game::Game& game, PlayStatus& status, PickMarkOverlay& marks);
  ~PlayAssist() override;

  // A new game, a reset, a record opened, a replay: no hint, no help used.
  void gameStarted();
  // A move was made, by a gesture, a key or this assist: the hint no longer holds. The
  // assist's own move sets again what it keeps once the game has made it.
  void moveMade();

  // A key on the main window (no modifier but Shift or the keypad's); true when it was the
  // game's.
  bool keyPressed(int key);

  void undo();
  void redo();
  // ヒント, in grades: asked once, the piece of the next move of a proven shortest solution;
  // again, its way; again, that move made.
  void hint();
  // 解答: the rest of a shortest solution, one move every 0.3 s.
  void showSolution();
  // After a locked position: the moves taken back to the last solvable one.
  void undoToSolvable();

  bool canUndo() const;
  bool canRedo() const;
  bool canHint() const;
  bool canUndoToSolvable() const;
  int hintsUsed() const { return hintsUsed_; }
  // A hint was shown or 解答 played in this game: its result is not a best without help.
  bool helped() const { return helped_; }
  bool searching() const { return service_.busy(); }
  bool playingSolution() const { return solutionTimer_.isActive(); }
  // The move the game is making now is one of the shown solution's.
  bool makingSolutionMove() const { return solutionMove_; }
  // The moves left of the line shown last, or -1 when none is.
  int movesLeft() const { return hintLeft_; }
  // How much of the shown hint is shown: 0 none, 1 the piece, 2 the piece and its way.
  int hintGrade() const { return hintShown_ ? hintGrade_ : 0; }
  // The proven distance from the board's position to the goal (LOCKED for none), from the
  // proofs made so far; nullopt while unknown or while the board takes no moves.
  static constexpr int LOCKED = -1;
  std::optional<int> distance() const;
  // The proven distance of the game's start, when known.
  std::optional<int> startDistance() const;
  // What the last search proved of the board's position: Checking, a first answer shown
  // while the proof goes on; Hinted, a proven shortest line's move.
  enum class Verdict { None, Checking, Hinted, Locked, GaveUp };
  Verdict verdict() const { return verdict_; }
  int lockedUndoCount() const { return lockedUndo_; }

  // Stops a search, the shown solution and the hint mark; keeps the line for later hints.
  void stopHelping();
  // 解答 stopped by the player (中止 or Escape), and said so.
  void stopSolution();

  // 詰み警告: after each move the background proof says at once when the position can no
  // longer be solved. On unless the player turned it off (kept in the settings).
  void setLockWarning(bool on);
  bool lockWarning() const { return lockWarning_; }
  // The position on the board is proved in the background (a hint after a pause is then
  // at once) while the window is active; see HintService.
  bool thinking() const { return service_.thinking(); }

 signals:
  // What the window shows of the play (menus, status, marks) may have changed.
  void changed();
  // A move was made again by redo.
  void redone();
  // Words for a screen reader: a hint with its move, a locked position. Words of one `topic`
  // said at once stand for the earlier ones.
  void said(const QString& words, const QString& topic);

 private:
  talvo::solver::GamePosition position() const;
  // The proven line's move from the board's position, when the board is on it.
  std::optional<talvo::solver::HintMove> lineMoveHere() const;
  bool makeHintMove(const talvo::solver::HintMove& move);
  // The move and what is known of the rest: `proven` a shortest line, else at most `left`.
  void showHint(const talvo::solver::HintMove& move, int left, bool proven = true);
  // The shown hint's mark, status and words, at its grade.
  void tellHint();
  void makeShownHint();
  // A proof's answer kept for the gauge.
  void learn(const talvo::solver::HintResult& result);
  void searched(const talvo::solver::HintResult& result, bool thenPlay);
  void firstAnswer(const talvo::solver::HintLine& line);
  // Starts the background proof of the board's position, when there is anything to prove.
  void thinkAhead();
  void thought(const talvo::solver::HintResult& result);
  void search(bool thenPlay);
  void solutionTick();
  void refresh();  // menus, status and marks

  talvo::game::Game& game_;
  PlayStatus& status_;
  PickMarkOverlay& marks_;
  HintService service_;
  std::optional<talvo::solver::HintResult> line_;  // the last proven shortest line
  std::optional<talvo::solver::GamePosition> hintShownAt_;
  std::optional<talvo::solver::HintMove> hintShown_;
  int hintLeft_ = -1;
  int hintsUsed_ = 0;
  bool helped_ = false;
  bool solutionMove_ = false;
  Verdict verdict_ = Verdict::None;
  int lockedUndo_ = -1;
  bool lockWarning_ = true;
  int hintGrade_ = 0;
  // The last proven distance, and the position it is of.
  std::optional<std::pair<talvo::solver::GamePosition, int>> known_;
  std::optional<int> startDistance_;
  bool countedThisHint_ = false;  // the hint under way was counted at its first answer
  QTimer solutionTimer_;
  QTimer thinkTimer_;  // the pause before the background proof
  void startThinking();
};

}  // namespace talvo::ui
