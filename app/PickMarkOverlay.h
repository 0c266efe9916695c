// Marks drawn over the board image, never into its picture: an outline round the picked
// piece, and a short red outline round a piece whose step or turn was refused.
#pragma once
#include <QColor>
#include <QTimer>

#include "app/BoardOverlay.h"
#include "game/Game.h"
#include "view/PieceOutline.h"

namespace talvo::ui {

class PickMarkOverlay : public BoardOverlay {
  Q_OBJECT

 public:
  // A child of the board image's widget, covering it and taking no mouse event.
  PickMarkOverlay(talvo::ui::BoardWidget& board, const talvo::game::Game& game);

  // The picked piece, or 0 for none, drawn where positions and the scale put it now.
  void showPick(int type);
  // The refusal cue round `type` for kCueMs.
  void flashRefusal(int type);

  // The hinted move over `type`: an arrow from the middle of the piece one cell the way of
  // a step, or a ring for a quarter turn. Type 0 takes the hint mark away.
  void showHint(int type, talvo::model::MoveKind kind);
  // The hint's piece alone, outlined in the hint's colour, its way not shown.
  void showHintPiece(int type);
  int hintType() const { return hintType_; }
  // The hint mark shows the move's way (an arrow or a ring), not only its piece.
  bool hintShowsWay() const { return hintType_ != 0 && hintWay_; }

  int pickedType() const { return pickedType_; }
  int cueType() const { return cueType_; }

  // Pixels of the board picture the band reaches inside the piece's edge, and the black
  // edge on either side of its colour: a fifth and a twentieth of a cell.
  int band() const;
  int bandEdge() const;

  static constexpr int kCueMs = 300;
  static inline const QColor kEdgeColour{0, 0, 0};      // the band's outer and inner pixel
  static inline const QColor kPickColour{255, 255, 0};  // the band's middle
  static inline const QColor kCueColour{255, 0, 0};
  static inline const QColor kHintColour{0, 160, 255};
  // The focus ring round the board and the picked piece while the keys play on the board.
  static inline const QColor kFocusColour{0, 70, 200};
  // Logical pixels: the ring's width, and its gap inside the board's edge.
  static constexpr int kFocusRingWidth = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintOutline(const talvo::view::PieceOutline& outline, const QColor& colour);
  void paintHint();
  void paintFocusRing();

  const talvo::game::Game& game_;
  int pickedType_ = 0;
  int cueType_ = 0;
  int hintType_ = 0;
  talvo::model::MoveKind hintKind_ = talvo::model::MoveKind::Turn;
  bool hintWay_ = true;
  talvo::view::PieceOutline hint_;
  talvo::view::PieceOutline pick_;
  talvo::view::PieceOutline cue_;
  QTimer cueTimer_;
};

}  // namespace talvo::ui
