// The main window's status bar: the puzzle, the move count, the pick or the replay's
// progress, and a message for what the last gesture did (a refused move, a solved puzzle).
#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QStatusBar;

namespace talvo::ui {

// The fields give the message room: while a message is shown, the fields it would run into
// are hidden, the hint count first and the puzzle last, and come back when it goes.
class PlayStatus : public QObject {
  Q_OBJECT

 public:
  explicit PlayStatus(QStatusBar* bar);
  ~PlayStatus() override;

  struct Facts {
    int puzzle = 0;
    QString puzzleName;  // a puzzle not built in, shown by its name instead of its number
    int moves = 0;
    int pickedType = 0;    // 0 when no piece is picked
    int replayShown = -1;  // moves the replay has shown; -1 when none runs
    int replayLength = 0;  // moves of the record being replayed
    int hintsUsed = 0;     // hints shown in this game
    bool record = false;   // puzzle and moves are an opened record's, not the board's
    // The gauge while a game is played: the proven moves left (-1: none solve it, nullopt:
    // not known yet) and the moves over the shortest the game is on its way to.
    bool gauged = false;
    std::optional<int> left;
    std::optional<int> over;
  };
  void show(const Facts& facts);

  // The message stays until cleared or replaced, or for `ms` milliseconds when given.
  void say(const QString& message, int ms = 0);
  void clearMessage();
  QString message() const;

  QLabel* puzzleField = nullptr;
  QLabel* movesField = nullptr;
  QLabel* pickField = nullptr;   // the pick, or the replay's progress while one runs
  QLabel* hintsField = nullptr;  // the hints this game used, once there are any
  QLabel* gaugeField = nullptr;  // あと N 手（最短より +K）, beside the move count

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitFields();
  std::unique_ptr<QStatusBar> ownBar_;  // for a window without a bar of its own
  QStatusBar* bar_;
  bool hintsWanted_ = false;
  bool gaugeWanted_ = false;
};

// What the move that fills the goal area shows: its move count, the puzzle's shortest and
// the player's best, marked when this game set it.
QString solvedMessage(int moves, int shortest, int best, bool newBest);

}  // namespace talvo::ui
