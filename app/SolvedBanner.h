// The end of a solved game, over the board: the goal area flashes a few times, and a banner
// with the moves, the proven shortest and the best stays in the middle of the board until a
// click, a key or the next game closes it. Drawn over the board, never into its picture.
#pragma once
#include <QString>
#include <QTimer>

#include "app/BoardOverlay.h"

namespace talvo::ui {

class SolvedBanner : public BoardOverlay {
  Q_OBJECT

 public:
  explicit SolvedBanner(BoardWidget& board);

  // Flashes `goalArea` and shows `text` in a banner in the middle of `drawnArea` (both in
  // pixels of the board's surface).
  void showSolved(const QString& text, const QRect& goalArea, const QRect& drawnArea);
  void close();

  bool bannerShown() const { return !text_.isEmpty(); }
  QString text() const { return text_; }
  // The goal area is drawn lit now (the flash's on phase).
  bool goalLit() const { return flashesLeft_ > 0 && flashesLeft_ % 2 == 0; }
  bool flashing() const { return flashesLeft_ > 0; }
  // Where the banner stands, in the board widget's pixels.
  QRect bannerRect() const;

  static constexpr int kFlashes = 3;
  static constexpr int kFlashPhaseMs = 150;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFont bannerFont() const;
  QString text_;
  QRect goal_, drawn_;   // in surface pixels
  int flashesLeft_ = 0;  // phases left: even lit, odd dark
  QTimer flashTimer_;
};

}  // namespace talvo::ui
