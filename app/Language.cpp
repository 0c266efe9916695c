#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace talvo::ui {

namespace {

// The translators in use; replaced when the language is chosen again (tests do).
std::unique_ptr<QTranslator>& programTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
std::unique_ptr<QTranslator>& qtTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

UiLanguage& chosenLanguage() {
  static UiLanguage language = UiLanguage::Japanese;
  return language;
}

void replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next) {
  if (slot) QCoreApplication::removeTranslator(slot.get());
  slot = std::move(next);
  if (slot) QCoreApplication::installTranslator(slot.get());
}

}  // namespace

UiLanguage languageFor(const EnvironmentReader& environment) {
  return records::languageAskedFor(environment).value_or(UiLanguage::Japanese);
}

UiLanguage languageOfEnvironment() {
  return languageFor([](const char* name) { return std::getenv(name); });
}

UiLanguage languageInUse() { return chosenLanguage(); }

bool useLanguage(UiLanguage language) {
  chosenLanguage() = language;
  bool loaded = true;
  if (language == UiLanguage::Japanese) {
    // The program's texts are Japanese already; Qt's own come from Qt's translations.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    replace(programTranslator(), nullptr);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      replace(qtTranslator(), std::move(qt));
    else
      replace(qtTranslator(), nullptr);  // Qt's English, where its translations are not installed
    return true;
  }
  // Qt's own texts are English. Dates and numbers follow the system where it speaks English.
  const QLocale system = QLocale::system();
  QLocale::setDefault(
      system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates));
  replace(qtTranslator(), nullptr);
  auto program = std::make_unique<QTranslator>();
  loaded = program->load(QStringLiteral(":/i18n/talvo-puzzle_en.qm"));
  replace(programTranslator(), loaded ? std::move(program) : nullptr);
  return loaded;
}

}  // namespace talvo::ui
