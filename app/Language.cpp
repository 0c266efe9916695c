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

// Unset and empty variables both give an empty view; a string_view must not be built from null.
std::string_view valueOf(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  return value ? std::string_view(value) : std::string_view();
}

bool isCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale.starts_with("C.") || locale.starts_with("C@") ||
         locale == "POSIX";
}

// "ja", "ja_JP.UTF-8", "ja@...": the language part is `language` (two letters).
bool isLanguage(std::string_view name, std::string_view language) {
  return name.starts_with(language) &&
         (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

void replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next) {
  // Qt holds only a bare pointer, so the old translator is taken out before the assignment
  // destroys it.
  if (slot) QCoreApplication::removeTranslator(slot.get());
  slot = std::move(next);
  if (slot) QCoreApplication::installTranslator(slot.get());
}

}  // namespace

std::optional<UiLanguage> languageAskedFor(const EnvironmentReader& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = valueOf(environment, name);
    if (!locale.empty()) break;
  }
  if (isCLocale(locale)) return std::nullopt;
  // Entries of a language there is no text in are passed over, as gettext passes over a
  // language it has no catalogue for.
  std::string_view list = valueOf(environment, "LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (isLanguage(entry, "ja")) return UiLanguage::Japanese;
    if (isLanguage(entry, "en")) return UiLanguage::English;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return isLanguage(locale, "ja") ? UiLanguage::Japanese : UiLanguage::English;
}

UiLanguage languageFor(const EnvironmentReader& environment) {
  return languageAskedFor(environment).value_or(UiLanguage::Japanese);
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
  // A British system keeps its own formats; a German one gets those of the United States.
  QLocale::setDefault(
      system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates));
  replace(qtTranslator(), nullptr);
  auto program = std::make_unique<QTranslator>();
  loaded = program->load(QStringLiteral(":/i18n/talvo-puzzle_en.qm"));
  // When loading fails the slot is emptied, so the built-in texts show, though languageInUse still
  // answers English.
  replace(programTranslator(), loaded ? std::move(program) : nullptr);
  return loaded;
}

}  // namespace talvo::ui
