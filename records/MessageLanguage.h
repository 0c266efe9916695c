// The language a program's messages are shown in, chosen from the locale, and the English of
// the messages records/ words in Japanese. No toolkit, so that talvo-solve shares them with
// the game.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace talvo::records {

enum class MessageLanguage { Japanese, English };

// One environment variable's value; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// As gettext chooses a catalogue. A C or POSIX locale (LC_ALL, else LC_MESSAGES, else LANG;
// none set counts as C) asks for no language: nullopt, the program's own texts. Otherwise the
// first entry of LANGUAGE that names Japanese or English decides; when none does, the
// locale: Japanese for ja, English for every other language.
std::optional<MessageLanguage> languageAskedFor(const EnvironmentReader& environment);
std::optional<MessageLanguage> languageAskedOfEnvironment();

// A message of records/ (RecordText's errors, the record file's refusals and its full
// notice) in English, its file names and numbers kept; any other text as it is.
std::string englishMessage(const std::string& message);

}  // namespace talvo::records
