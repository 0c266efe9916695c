// The language of the interface: the program's own texts are Japanese; an English
// translation is shown to everyone whose locale asks for another language.
#pragma once
#include <functional>
#include <optional>

namespace talvo::ui {

enum class UiLanguage { Japanese, English };

// One environment variable's value; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// As gettext chooses a catalogue. A C or POSIX locale (LC_ALL, else LC_MESSAGES, else LANG;
// none set counts as C) asks for no language: nullopt, the program's own texts. Otherwise the
// first entry of LANGUAGE that names Japanese or English decides; when none does, the
// locale: Japanese for ja, English for every other language.
std::optional<UiLanguage> languageAskedFor(const EnvironmentReader& environment);

// The language the locale asks for; a C or POSIX locale shows the program's own texts,
// which are Japanese.
UiLanguage languageFor(const EnvironmentReader& environment);
UiLanguage languageOfEnvironment();

// Installs the program's translation and Qt's own for `language` (replacing any installed
// before) and makes the default locale match, so that no dialog mixes two languages.
// False when a translation that should be there could not be loaded.
bool useLanguage(UiLanguage language);

// The language last chosen by useLanguage (Japanese before any).
UiLanguage languageInUse();

}  // namespace talvo::ui
