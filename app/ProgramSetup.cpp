#include "app/ProgramSetup.h"

#include <QFont>
#include <QGuiApplication>

#include "app/Language.h"

namespace talvo::ui {

void prepareApplication() {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
  useLanguage(UiLanguage::Japanese);
  // The application name, not the display name: Qt would append the display name to
  // every window title.
  QGuiApplication::setApplicationName(QStringLiteral("TALVO PUZZLE"));
}

}  // namespace talvo::ui
