// The language of the interface: the program's own texts are Japanese; an English
// translation is shown to everyone whose locale asks for another language.
#pragma once
#include <functional>

namespace talvo::ui {

enum class UiLanguage { Japanese, English };

// One environment variable's value; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// As gettext chooses a catalogue: a C or POSIX locale (LC_ALL, else LC_MESSAGES, else LANG;
// none set counts as C) shows the program's own texts; otherwise the first entry of
// LANGUAGE, else that locale, decides: Japanese for ja, English for every other language.
UiLanguage languageFor(const EnvironmentReader& environment);
UiLanguage languageOfEnvironment();

// Installs the program's translation and Qt's own for `language` (replacing any installed
// before) and makes the default locale match, so that no dialog mixes two languages.
// False when a translation that should be there could not be loaded.
bool useLanguage(UiLanguage language);

// The language last chosen by useLanguage (Japanese before any).
UiLanguage languageInUse();

}  // namespace talvo::ui
