/*
 * Shows a bitmap in a widget and repaints as little of it as possible. A drawing on the canvas
 * reports its changed rectangle, which becomes a repaint request that paintEvent later serves from
 * the current pixels. Whether widget and picture sizes agree decides between copying just the
 * damaged part and stretching the whole.
 */
#include "app/PictureView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

using namespace talvo::view;

namespace talvo::ui {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.OnChange = [this](const PixelRect& r) { changed(r); };
}

void PictureView::setPicture(const PixelImage& picture) {
  picture_ = picture;
  update();
}

bool PictureView::scaled() const { return picture_.Width() != width() || picture_.Height() != height(); }

QPoint PictureView::picturePixel(QPoint p) const {
  if (!scaled() || width() <= 0 || height() <= 0) return p;
  // The product is taken in 64 bits so it cannot overflow: in a 300 wide widget showing 200
  // pixels, x 299 gives 59800 / 300 = 199, the last column.
  return {static_cast<int>(static_cast<long long>(p.x()) * picture_.Width() / width()),
          static_cast<int>(static_cast<long long>(p.y()) * picture_.Height() / height())};
}

void PictureView::changed(const PixelRect& r) {
  if (!isVisible()) return;  // a hidden picture paints nothing
  if (scaled())
    update();
  else
    update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void PictureView::paintEvent(QPaintEvent* event) {
  if (picture_.Empty()) return;
  // The pixels are 0xFFRRGGBB already: wrap them, no copy.
  const QImage frame(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(), picture_.Height(),
                     picture_.Width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  if (scaled()) {
    painter.drawImage(rect(), frame);  // nearest pixel: no smoothing is asked for
    return;
  }
  const QRect dirty = event->rect() & frame.rect();
  if (!dirty.isEmpty()) painter.drawImage(dirty.topLeft(), frame, dirty);
}

}  // namespace talvo::ui
