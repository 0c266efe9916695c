// Writes the program icon as a PNG for desktop icon themes: talvo-icon FILE SIZE.
// The icon is puzzle 1's start on a rounded square whose corners are transparent.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "view/BoardImages.h"
#include "view/ProgramIconArt.h"

using namespace talvo::view;

namespace {

// The board's top and bottom frame bands; the square is filled with it above and below
// the board, so the frame seems to run on to the edge.
constexpr QRgb FRAME_GREEN = 0xFF008000;

QImage toImage(const PixelImage& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::uint32_t* src = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) line[x] = src[x] | 0xFF000000u;
  }
  return image;
}

QImage drawIcon(int size) {
  BoardImages images;
  useBoardPictures(images);
  // The board is a little wider than tall; it keeps its shape.
  const QImage board = toImage(renderProgramIcon(images, size, size * 200 / 220));

  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  // At least 4 pixels, so that even at 16 x 16 the corner pixel lies wholly outside.
  const qreal radius = std::max(4.0, size * 3.0 / 16.0);
  QPainterPath square;
  square.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
  painter.fillPath(square, QColor::fromRgb(FRAME_GREEN));
  // Source-atop keeps the square's alpha, so the board is cut by its rounded edge.
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.drawImage(0, (size - board.height()) / 2, board);
  painter.end();
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 512) {
    std::fprintf(stderr, "%s: size must be 16..512\n", argv[0]);
    return 2;
  }
  if (!drawIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
