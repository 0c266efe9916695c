/*
 * Converts between Qt images and PixelImage, one row at a time. Both loaders build a QImage and
 * pass it to fromImage, so they share its failure rule; saving runs the same copy in reverse.
 */
#include "view/PictureFiles.h"

#include <QImage>
#include <QString>

namespace talvo::view {

namespace {

bool fromImage(const QImage& loaded, PixelImage& out) {
  if (loaded.isNull()) return false;
  // Whatever the source format, this gives one 32-bit word per pixel, which the row cast below
  // relies on.
  const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
  PixelImage bitmap(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::uint32_t* dst = bitmap.ScanLine(y);
    for (int x = 0; x < image.width(); ++x) dst[x] = line[x] | 0xFF000000u;
  }
  // Assigned last, so a failed load leaves out untouched.
  out = std::move(bitmap);
  return true;
}

}  // namespace

bool loadPictureResource(const std::string& name, PixelImage& out) {
  return fromImage(
      QImage(QStringLiteral(":/pictures/") + QString::fromStdString(name) + QStringLiteral(".png")), out);
}

bool loadPictureFile(const std::string& path, PixelImage& out) {
  return fromImage(QImage(QString::fromStdString(path)), out);
}

bool savePictureFile(const PixelImage& bitmap, const std::string& path) {
  // An empty picture is refused before any file is written.
  if (bitmap.Empty()) return false;
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* src = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) line[x] = src[x] | 0xFF000000u;
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace talvo::view
