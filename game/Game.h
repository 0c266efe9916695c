// The one owner of a game: the state record, the move record and its counters, the
// gestures, the undo history, the replay and its position, the chosen puzzle, the replay
// interval, the game's mode and the states of the controls that follow from them. Every
// change to a game is one of its operations; it paints the board through the renderer and
// tells its observer what changed. No toolkit: the shell turns input into these operations
// and shows what the observer is told.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ControlStates.h"
#include "game/GameObserver.h"
#include "model/GameHistory.h"
#include "model/GameMoves.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "model/MoveView.h"
#include "model/PuzzleState.h"
#include "records/PuzzleFile.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"
#include "view/PieceOutline.h"

namespace talvo::game {

// What the board holds and what it takes.
enum class Mode {
  Playing,    // a game from a start: the board takes moves
  Reset,      // the board shows the empty box and holds the puzzle's start; a start comes next
  Loaded,     // an accepted record: the grid holds its puzzle's start, the picture the game before
  Replaying,  // the replay timer moves the picture
  Replayed,   // a replay ended or was stopped: the picture is the replay's, the grid its start
};

const char* modeName(Mode m);

class Game {
 public:
  // A game of its own state; paints on images.surface from the pictures of `images`; tells
  // `observer` what changed.
  Game(const view::BoardImages& images, GameObserver& observer);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up: puzzle 1 at its start, drawn at scale 1, the controls as the main window's
  // creation leaves them, the counter at 0.
  void startUp();

  // The board's pointer gestures. The shell delivers them only while controls().boardEnabled,
  // as a disabled board takes none.
  void press(model::PointerButton b, int x, int y);    // a left press picks
  void release(model::PointerButton b, int x, int y);  // a right release steps the picked piece
  void doubleClick();                                  // turns the picked piece
  // The pointer moved with the left button held since a press that picked a piece: each time
  // it crosses into a neighbouring cell the piece steps that way, as a right click in that
  // direction would (the same fit test, counter, record and undo), and stays picked. A refused
  // step is told as any refused move is, and the drag goes on from where the piece is. A
  // press and release that cross no cell are a click as before.
  void dragTo(int x, int y);

  // The keyboard's play; each does nothing unless takesMoves(). A key step or turn keeps the
  // piece picked (as its turned type), so that the keys go on moving it.
  void stepPicked(model::MoveKind d);
  void turnPicked();
  // The next (by 1) or previous (by -1) piece in play picked; from no pick, the first or last.
  void cyclePick(int by);
  void dropPick();
  // A move named by its piece, as a hint or the shown solution makes it: what became of it,
  // or nullopt when the game takes no moves now.
  std::optional<model::MoveOutcome> makeMove(const model::GameMove& m);
  // The game's moves taken back and made again, exactly (the record and counters included),
  // the board redrawn, no piece picked; false, and nothing changes, when there is none.
  bool undo();
  bool redo();

  // The main window's commands.
  void zoom();              // the zoom button
  void offerRecordFiles();  // the goal test, then the record-files window when solved
  void reset();             // the reset button
  void start();             // the puzzle-choice button
  // The new-game command once the player chose puzzle item (0..4): the game and the controls
  // exactly as a reset followed by a start leave them, but without offering the record files again
  // (the shell offers them before the choice). From any state but a running replay.
  void newGame(int item);
  // The puzzle being played from its start again, as the new-game command on the same puzzle
  // starts it.
  // Only while a game from a start is on the board (canRestart).
  void restart();
  bool canRestart() const {
    return mode_ == Mode::Playing && newGameAllowed() && (model::isPuzzleNo(s_.puzzleNo) || playsOwnPuzzle());
  }
  // A new game on a puzzle that is not one of the five (a puzzle file's, the generator's, the
  // designer's), as newGame starts one of them: puzzle number NOT_BUILT_IN, no item of the
  // puzzle choice, its pieces kept for the restart, the replay and a save. False, and
  // nothing changes, during a replay or for pieces that break a rule of checkStart.
  bool playPuzzle(const records::PuzzleDescription& puzzle);
  // The puzzle not built in whose game the board holds (played, opened or replayed); none
  // once one of the five is taken.
  const std::optional<records::PuzzleDescription>& ownPuzzle() const { return own_; }
  bool playsOwnPuzzle() const { return own_.has_value() && s_.puzzleNo == model::NOT_BUILT_IN; }
  bool newGameAllowed() const { return !controls_.replayTimerOn; }
  // Moves made since the game started or was last saved (a solved game's too); leaving now
  // would lose them.
  bool hasUnsavedMoves() const { return unsaved_ && record_.moveCount > 0; }

  // An unfinished game with moves, as text that resume() brings back exactly (the record,
  // the position, the counter and the undo history, with what can be redone); nullopt when
  // there is no such game (no moves, solved, or no game from a start on the board).
  std::optional<std::string> resumeText() const;
  // The game of a resumeText: its puzzle started and its moves made again through the move
  // API, the undone ones undone. False, with a new game of puzzle 1 on the board, when the
  // text is not such a game or its moves do not give the record it holds; nothing is done
  // while a replay runs.
  bool resume(const std::string& text);
  // What a resumeText holds, told before it is brought back; nullopt when it is not one.
  struct ResumeFacts {
    int puzzle = 0;  // NOT_BUILT_IN for a puzzle not built in, named by `name`
    std::string name;
    int moveCount = 0;  // the counter it comes back with
  };
  static std::optional<ResumeFacts> resumeFacts(const std::string& text);
  void leave();  // the exit command and the close box, before the window closes
  // The open command once the dialog has chosen fileName; a read error escapes as its
  // records::RecordError, with the game as it was. True when the record was accepted.
  // A puzzle file starts a new game on it, a game file of one is taken as an accepted
  // record (both true); a damaged one escapes as its records::PuzzleFileError.
  bool openRecord(const std::string& fileName);
  // A game file of a puzzle file, read: its record ready to replay as an accepted record's
  // is; without a record, a new game on its puzzle.
  void openPuzzleGame(const records::PuzzleGame& game);
  // Writes the record line to fileName (CreateError when it cannot be written), the file
  // the save command then writes to; a game on a puzzle not built in as its game file.
  void saveRecord(const std::string& fileName);
  void recordSaved();   // after the record-files window's save button, saved or not
  void puzzleChosen();  // the puzzle-choice window's OK on the main window
  void startReplay();   // the replay button
  bool tick();          // one tick of the replay timer; false once the replay has ended
  void stopReplay();    // the stop button

  // Steering a replay, beside the timer. A pause holds the replay where it is: the timer
  // keeps no beat until it resumes, and everything else stays as while it runs. A step or a
  // jump pauses it first. A step back and the jump to the start play the record again from
  // the puzzle's start, tick by tick, so that the board shows exactly what the timer showed
  // there; reaching the record's end ends the replay as the timer's last tick does. A replay
  // that played to its end can be stepped back into, paused; one stopped cannot.
  bool replaySteerable() const { return controls_.replayTimerOn || replayAtEnd(); }
  bool replayPaused() const { return replayPaused_ && controls_.replayTimerOn; }
  // The replay played to its end (not stopped): its last tick left replayPos one past a move.
  bool replayAtEnd() const;
  void pauseReplay();
  void resumeReplay();
  void stepReplayForward();
  void stepReplayBack();
  void replayToStart();
  void replayToEnd();
  // The replay paused after `moves` moves of the record (held to its length): on from where
  // it is, or played again from the puzzle's start.
  void replayTo(int moves);
  // A move every `ms` milliseconds, held between the fastest and the slowest.
  static constexpr int kFastestReplayMs = 100;
  static constexpr int kSlowestReplayMs = 2000;
  void setReplaySpeed(int ms);
  // The moves the replay has shown, whether or not the timer runs.
  int replayShown() const;
  // The puzzle choice's item (0..4, -1 for none); an item also becomes the puzzle number.
  void setPuzzleChoice(int itemIndex);
  void setReplayInterval(int ms);

  Mode mode() const { return mode_; }
  // The game on the board can be played on: the board takes moves and no replay runs.
  bool takesMoves() const;
  const ControlStates& controls() const { return controls_; }
  const model::PuzzleState& state() const { return s_; }
  const model::MoveRecord& record() const { return record_; }
  const model::GameHistory& history() const { return history_; }
  const model::GameMoves& moves() const { return engine_.moves(); }
  // The gesture layer: its pick whatever the board takes, the pointer's last place.
  const model::MoveEngine& gestures() const { return engine_; }
  int replayPos() const { return replayPos_; }
  // The picked piece while the board takes the pointer, else 0.
  int pickedType() const;
  struct ReplayProgress {
    int shown;   // moves the replay has shown
    int length;  // moves of the record
  };
  // While the replay timer runs.
  std::optional<ReplayProgress> replayProgress() const;
  // The record as a record file's line holds it.
  std::string recordLine() const;
  // What the shell shows of the game, read from it: the puzzle the record holds, where a
  // piece stands, the pieces in play (types 1..36, in their order), the moves a replay of
  // the record shows, and the board's picture at the current scale: a cell's side, the
  // picture's rectangle, the goal area's, and a piece's outline.
  int puzzle() const { return s_.puzzleNo; }
  // The position now, and before each move that can be undone (the oldest first).
  model::GamePosition position() const { return s_.position(); }
  std::vector<model::GamePosition> positionsBeforeMoves() const;
  model::PieceAt pieceAt(int type) const;
  std::vector<int> piecesInPlay() const;
  int recordedMoves() const;
  int cellPixels() const { return s_.cellSize; }
  view::PixelRect pictureRect() const { return {0, 0, s_.boardRight + 1, s_.boardBottom + 1}; }
  view::PixelRect goalRect() const;
  view::PieceOutline outline(int type) const;
  // The rectangles a piece is stamped over at the current scale: the whole box of its mask
  // when erased, one pixel narrower and shorter when drawn.
  view::PixelRect eraseRect(const model::PieceAt& at) const {
    return renderer_.eraseRect(at.type, at.row, at.col);
  }
  view::PixelRect drawRect(const model::PieceAt& at) const {
    return renderer_.drawRect(at.type, at.row, at.col);
  }
  bool isSolved() const { return model::goalAreaFull(s_.board); }
  // The puzzle whose pieces the board last drew: an opened record's puzzle shows only once it
  // replays, and a puzzle chosen only once it starts.
  int shownPuzzle() const { return shownPuzzle_; }
  // The file this game was last saved to; empty before its first save, and after a start
  // or an accepted open (an opened file is never written unasked).
  const std::string& savedTo() const { return savedTo_; }

 private:
  // Paints through the renderer for the move API and tells the count.
  class Painter final : public model::MoveView {
   public:
    explicit Painter(Game& game) : g_(game) {}
    void showMove(const model::MoveChange& change) override;
    void showMoveCount(int moveCount) override;

   private:
    Game& g_;
  };
  // Ends every operation: the picture and the status line told.
  class Finish {
   public:
    explicit Finish(Game& game) : g_(game) {}
    ~Finish();

   private:
    Game& g_;
  };

  void enter(Mode m);
  void set(Control control, bool on);
  void told(Control control);
  void showMoveCount();
  void drawBackground();
  void drawPieces();
  void loadStartPositionsAndDraw();
  // The start of the puzzle the game holds, its layout, list and positions (a puzzle not
  // built in from its pieces), then drawn.
  void loadStartAndDraw();
  void prepareReplay();
  // A step or turn of a piece: `picked` for the piece a gesture picked (as it stands on the
  // board), else only a piece in play. Kept for undo when made; told to the observer.
  model::MoveOutcome tryMove(const model::GameMove& m, bool picked);
  void retraced();
  void takePuzzleChoice();
  void resetBoard();
  void clearHistory();
  // A record accepted onto the board (its start loaded): ready to replay, nothing to take back.
  void recordTaken();
  void stepTowards(const model::MoveEngine::Cell& to);
  // The steered replay's road: its moves up to `shown` (short of the record's end), from
  // where it is or from the puzzle's start, and on to the end.
  void replayMovesUpTo(int shown);
  void replayFromStart(int shown);
  void replayOnToTheEnd();

  model::PuzzleState s_{0};
  GameObserver& observer_;
  view::BoardRenderer renderer_;
  Painter painter_;
  model::MoveRecord record_;
  model::MoveEngine engine_;
  model::GameHistory history_;
  ControlStates controls_;
  Mode mode_ = Mode::Playing;
  int replayPos_ = 0;  // the last moveRecord entry the replay consumed
  bool drawn_ = false;
  int shownPuzzle_ = 0;
  std::string savedTo_;
  bool unsaved_ = false;
  bool resuming_ = false;      // the moves of a resume are not told one by one
  bool replayPaused_ = false;  // the pause of the replay under way; the replay button clears it
  // The cell a drag has reached, from the left press that picked a piece to its release.
  std::optional<model::MoveEngine::Cell> dragAt_;
  // The puzzle not built in of the game on the board, while its number is NOT_BUILT_IN.
  std::optional<records::PuzzleDescription> own_;
};

}  // namespace talvo::game
