#include "app/ProgramSetup.h"

#include <QFont>
#include <QGuiApplication>

namespace talvo::ui {

void prepareApplication(UiLanguage language) {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
  useLanguage(language);
  // The application name, not the display name: Qt would append the display name to
  // every window title.
  QGuiApplication::setApplicationName(QStringLiteral("TALVO PUZZLE"));
}

}  // namespace talvo::ui
