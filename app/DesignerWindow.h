// パズルを作る: the player lays nine pieces of nine turn families into the left compartment
// (a family chosen from the palette, a click on the board places it, a drag moves it, R or
// Space turns it, Delete takes it off), is told what keeps the start from being a puzzle,
// has it proved on a thread of its own (solvable in so many moves, or locked), and saves it
// as a puzzle file or asks to play it. Not modal: the game stays in play beside it.
#pragma once
#include <QDialog>
#include <QImage>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/PuzzleStart.h"
#include "records/PuzzleFile.h"
#include "solver/Hint.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace talvo::ui {

class Prompts;

// The board of the designer: the box at 40 pixels a cell as the game draws it, the chosen
// piece outlined and the cells two pieces share marked. The pointer is told in cells.
class DesignerBoard : public QWidget {
  Q_OBJECT

 public:
  explicit DesignerBoard(QWidget* parent);
  void setPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }
  const QImage& picture() const { return picture_; }
  // The middle of a cell of the box, in pixels of the widget.
  static QPoint cellCentre(int row, int col);
  QSize sizeHint() const override;

 signals:
  void cellPressed(int row, int col);
  void cellDragged(int row, int col);
  // The arrows move the chosen piece one cell.
  void stepAsked(int rows, int cols);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QImage picture_;
  int lastRow_ = -1, lastCol_ = -1;
};

class DesignerWindow : public QDialog {
  Q_OBJECT

 public:
  // What proves a start, called on a thread of its own: the start's solver unless told.
  using ProofSearch =
      std::function<solver::HintResult(const model::StartPieces& start, const solver::HintOptions& options)>;
  DesignerWindow(Prompts& prompts, QWidget* parent, ProofSearch search = {});
  ~DesignerWindow() override;

  DesignerBoard* board;
  // One button a family, in the order of model::turnFamilies(); a placed family's is disabled.
  QToolButton* familyButtons[model::TURN_FAMILIES];
  QPushButton* turnButton;
  QPushButton* removeButton;
  QPushButton* clearButton;
  QPushButton* builtInButton;
  QPushButton* openButton;
  QLabel* statusLabel;  // what keeps the pieces from being a start, or that they are one
  QPushButton* checkButton;
  QPushButton* stopButton;
  QProgressBar* progressBar;  // shown while a proof runs
  QLabel* resultLabel;        // what the proof found
  QLabel* nameLabel;
  QLineEdit* nameEdit;
  QPushButton* saveButton;
  QPushButton* playButton;

  // The pieces laid, in the order they were laid (the drawing order).
  const std::vector<model::PieceAt>& pieces() const { return pieces_; }
  // The index of the chosen piece in pieces(), or -1.
  int chosenPiece() const { return chosen_; }
  // The family the palette offers for the next click (its least type), or 0.
  int chosenFamily() const;
  // The pieces' start and name as a puzzle file holds them, with the shortest once proven;
  // nullopt while the pieces are no start.
  std::optional<records::PuzzleDescription> description() const;
  // A proof is under way.
  bool proving() const { return proof_ != nullptr; }
  // Proofs stopped or replaced whose threads have not ended yet.
  int proofsEnding() const { return static_cast<int>(stopping_.size()); }
  // The start, name and known shortest of a puzzle to edit (a file's, a built-in one's).
  void edit(const records::PuzzleDescription& puzzle);

  // The commands, as the buttons and keys give them.
  void turnChosen();
  void removeChosen();
  void clearAll();
  void checkClicked();
  void stopClicked();
  void saveClicked();
  void openClicked();
  void builtInClicked();
  void playClicked();

 signals:
  // 遊ぶ: the proven puzzle, for the game to start.
  void playRequested(const talvo::records::PuzzleDescription& puzzle);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Proof;
  QGroupBox* makePalette();
  void makeControls();
  void layOut(QGroupBox* paletteBox);
  void connectCommands();
  void cellPressed(int row, int col);
  void cellDragged(int row, int col);
  void step(int rows, int cols);
  void familyClicked(int index);
  // After any change of the pieces: the proof is no longer theirs.
  void piecesChanged();
  void redraw();
  void showState();
  QString faultText() const;
  int pieceAt(int row, int col) const;
  void proofProgressed(const solver::HintProgress& progress);
  void proofEnded(const solver::HintResult& result);
  void endProof();
  std::optional<std::string> chooseFile(bool save);

  Prompts& prompts_;
  ProofSearch search_;
  QButtonGroup* palette_;
  std::vector<model::PieceAt> pieces_;
  int chosen_ = -1;
  // A drag: the cell it left from and the chosen piece's origin then.
  int dragRow_ = -1, dragCol_ = -1;
  model::PieceAt dragStart_;
  // What the last proof of these very pieces found: Solved or Locked; or a file said.
  std::optional<solver::HintOutcome> proven_;
  int shortest_ = 0;
  std::unique_ptr<Proof> proof_;
  // Proofs stopped that have not ended yet; they are waited for when the window goes.
  std::vector<std::unique_ptr<Proof>> stopping_;
};

}  // namespace talvo::ui
