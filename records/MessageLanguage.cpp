#include "records/MessageLanguage.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace talvo::records {

namespace {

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

// The records' messages as they word them, %1 and %2 standing for the parts filled in, and
// their English. A pattern that another one's text also matches comes after it.
struct Rendering {
  const char* japanese;
  const char* english;
};
// clang-format off
const Rendering kRenderings[] = {
    {"ファイル %1 は通常のファイルではないため開けません", "The file %1 cannot be opened: it is not a regular file"},
    {"ファイル %1 は大きすぎるため開けません（記録ファイルは %2 KiB まで）", "The file %1 is too large to open (a record file has at most %2 KiB)"},
    {"ファイル %1 の最初の行に数がありません（記録ファイルではありません）", "The first line of the file %1 holds no number (it is not a record file)"},
    {"ファイル %1 は開けません", "Cannot open the file %1"},
    {"ファイル %1 を作成できません", "Cannot create the file %1"},
    {"ファイル %1 は書き込み禁止です", "The file %1 is read-only"},
    {"リストのインデックスが範囲を超えています (%1)", "List index out of bounds (%1)"},
    {"'%1' は整数ではありません", "'%1' is not an integer"},
    {"この対局は%1手ですが、記録には最初の%2手だけが残ります。再生しても完成までは進みません。", "This game has %1 moves, but the record keeps only the first %2. Its replay does not reach the solution."},
};
// clang-format on

// The parts `text` fills the pattern's %1, %2 with, each as long as it can be (as a regular
// expression's (.*) takes them); nullopt when the text is not of the pattern.
std::optional<std::vector<std::string>> partsOf(std::string_view pattern, std::string_view text) {
  std::vector<std::string_view> fixed;
  std::size_t from = 0;
  for (std::size_t at = pattern.find('%'); at != std::string_view::npos; at = pattern.find('%', at + 2)) {
    fixed.push_back(pattern.substr(from, at - from));
    from = at + 2;
  }
  fixed.push_back(pattern.substr(from));
  if (fixed.size() == 1) return text == pattern ? std::optional(std::vector<std::string>{}) : std::nullopt;
  if (text.size() < fixed.front().size() + fixed.back().size() || !text.starts_with(fixed.front()) ||
      !text.ends_with(fixed.back()))
    return std::nullopt;
  // From the right, so that the earlier parts are the longer.
  std::size_t begin = fixed.front().size();
  std::size_t end = text.size() - fixed.back().size();
  std::vector<std::string> parts(fixed.size() - 1);
  for (std::size_t k = fixed.size() - 2; k > 0; --k) {
    const std::string_view window = text.substr(begin, end - begin);
    const std::size_t at = window.rfind(fixed[k]);
    if (at == std::string_view::npos) return std::nullopt;
    parts[k] = std::string(window.substr(at + fixed[k].size()));
    end = begin + at;
  }
  parts[0] = std::string(text.substr(begin, end - begin));
  return parts;
}

}  // namespace

std::optional<MessageLanguage> languageAskedFor(const EnvironmentReader& environment) {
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
    if (isLanguage(entry, "ja")) return MessageLanguage::Japanese;
    if (isLanguage(entry, "en")) return MessageLanguage::English;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return isLanguage(locale, "ja") ? MessageLanguage::Japanese : MessageLanguage::English;
}

std::optional<MessageLanguage> languageAskedOfEnvironment() {
  return languageAskedFor([](const char* name) { return std::getenv(name); });
}

std::string englishMessage(const std::string& message) {
  for (const Rendering& r : kRenderings) {
    const auto parts = partsOf(r.japanese, message);
    if (!parts) continue;
    std::string shown;
    for (const char* c = r.english; *c; ++c) {
      if (c[0] == '%' && c[1] >= '1' && c[1] <= '9' && static_cast<std::size_t>(c[1] - '1') < parts->size()) {
        shown += (*parts)[static_cast<std::size_t>(c[1] - '1')];
        ++c;
      } else {
        shown += *c;
      }
    }
    return shown;
  }
  return message;
}

}  // namespace talvo::records
