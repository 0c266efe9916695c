#include "app/ProgramIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "view/PictureResources.h"

using namespace talvo::view;

namespace talvo::ui {

// Built in: picgen painted it from the board's pictures when the program was built.
const PixelImage& programIcon() {
  static const PixelImage icon = [] {
    PixelImage b;
    unpackPicture(builtInProgramIcon(), b);
    return b;
  }();
  return icon;
}

void setProgramIcon(QWidget* window) {
  const PixelImage& icon = programIcon();
  if (icon.Empty()) return;
  const QImage image(reinterpret_cast<const uchar*>(icon.Bits()), icon.Width(), icon.Height(),
                     icon.Width() * 4, QImage::Format_RGB32);
  window->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

}  // namespace talvo::ui
