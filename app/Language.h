// The language of the interface: the program's own texts are Japanese; an English
// translation is shown to everyone whose locale asks for another language.
#pragma once
#include "records/MessageLanguage.h"

namespace talvo::ui {

// talvo-solve chooses its language by the same rule.
using UiLanguage = records::MessageLanguage;
using records::EnvironmentReader;

// The language the locale asks for (records::languageAskedFor); a C or POSIX locale shows
// the program's own texts, which are Japanese.
UiLanguage languageFor(const EnvironmentReader& environment);
UiLanguage languageOfEnvironment();

// Installs the program's translation and Qt's own for `language` (replacing any installed
// before) and makes the default locale match, so that no dialog mixes two languages.
// False when a translation that should be there could not be loaded.
bool useLanguage(UiLanguage language);

// The language last chosen by useLanguage (Japanese before any).
UiLanguage languageInUse();

}  // namespace talvo::ui
