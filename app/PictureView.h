// A picture shown in a widget: its own bitmap, drawn through its canvas, shown at the
// widget's size (unscaled when they agree, else stretched pixel for pixel, no smoothing).
#pragma once
#include <QWidget>

#include "view/Raster.h"

namespace talvo::ui {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  const view::PixelImage& picture() const { return picture_; }
  // Replaces the picture and repaints it whole.
  void setPicture(const view::PixelImage& picture);
  // Draws on the picture; every change repaints what it changed.
  view::RasterCanvas& canvas() { return canvas_; }
  // The picture is shown at another size than its own.
  bool scaled() const;
  // A widget position as a pixel of the picture.
  QPoint picturePixel(QPoint widgetPosition) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void changed(const view::PixelRect& rect);
  view::PixelImage picture_;
  view::RasterCanvas canvas_{picture_};
};

}  // namespace talvo::ui
