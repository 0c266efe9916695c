// The interface language: chosen from the locale as gettext chooses a catalogue, Qt's own
// texts and the default locale following the same choice, and an English translation for
// every text of the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <string>

#include "AppFixture.h"
#include "app/Language.h"

namespace {

struct LocaleCase {
  std::map<std::string, std::string> environment;
  UiLanguage language;
};

TEST(InterfaceLanguage, FollowsTheLocaleAsGettextDoes) {
  using L = UiLanguage;
  const LocaleCase cases[] = {
      {{}, L::Japanese},  // no locale at all is the C locale
      {{{"LANG", "C"}}, L::Japanese},
      {{{"LANG", "C.UTF-8"}}, L::Japanese},
      {{{"LANG", "POSIX"}}, L::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      {{{"LANG", "ja"}}, L::Japanese},
      {{{"LANG", "en_US.UTF-8"}}, L::English},
      {{{"LANG", "de_DE.UTF-8"}}, L::English},
      {{{"LANG", "jv_ID.UTF-8"}}, L::English},  // Javanese is not Japanese
      {{{"LANGUAGE", "en"}, {"LANG", "en_US.UTF-8"}}, L::English},
      {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", "fr:ja"}, {"LANG", "ja_JP.UTF-8"}}, L::English},
      {{{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      // A C locale ignores LANGUAGE, as gettext does.
      {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, L::Japanese},
      // LC_ALL, then LC_MESSAGES, then LANG.
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, L::English},
      {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, L::English},
  };
  for (const LocaleCase& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    const UiLanguage got = languageFor([&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.language) << shown;
  }
}

class LanguageTest : public AppFixture {
 protected:
  void TearDown() override {
    useLanguage(UiLanguage::Japanese);
    AppFixture::TearDown();
  }
};

// Qt's own texts and the default locale go with the program's, so a dialog never shows
// two languages.
TEST_F(LanguageTest, QtsOwnTextsAndTheLocaleFollowTheChoice) {
  ASSERT_TRUE(useLanguage(UiLanguage::English));
  EXPECT_EQ(QLocale().language(), QLocale::English);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "&Open");
  ASSERT_TRUE(useLanguage(UiLanguage::Japanese));
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "開く(&O)");
}

// Every text of the translation file has its English, and the file holds every text that
// the sources mark for translation (lupdate run afresh finds no other).
TEST(EnglishTranslation, CoversEveryTextOfTheSources) {
  QFile file(QStringLiteral(TALVO_TS_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TALVO_TS_FILE;
  QDomDocument ts;
  ASSERT_TRUE(ts.setContent(&file));
  const auto sourcesOf = [](const QDomDocument& doc, bool checkTranslations) {
    std::set<std::string> sources;
    const QDomNodeList messages = doc.elementsByTagName(QStringLiteral("message"));
    for (int i = 0; i < messages.size(); ++i) {
      const QDomElement m = messages.at(i).toElement();
      const QString context = m.parentNode().firstChildElement(QStringLiteral("name")).text();
      const QString source = m.firstChildElement(QStringLiteral("source")).text();
      sources.insert((context + "|" + source).toStdString());
      if (!checkTranslations) continue;
      const QDomElement translation = m.firstChildElement(QStringLiteral("translation"));
      EXPECT_FALSE(translation.text().isEmpty() && translation.firstChildElement().isNull())
          << "no English for " << (context + ": " + source).toStdString();
      EXPECT_TRUE(translation.attribute(QStringLiteral("type")).isEmpty())
          << "unfinished or obsolete: " << (context + ": " + source).toStdString();
    }
    return sources;
  };
  const std::set<std::string> committed = sourcesOf(ts, true);

  QTemporaryDir dir;
  const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
  QProcess lupdate;
  lupdate.start(QStringLiteral(TALVO_LUPDATE),
                {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                 // the root, so that a tr() of a class in a namespace is found in its context
                 QStringLiteral("-I"), QStringLiteral(TALVO_SOURCE_ROOT),
                 QStringLiteral(TALVO_TRANSLATED_SOURCES), QStringLiteral("-ts"), fresh});
  ASSERT_TRUE(lupdate.waitForFinished(60000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  QFile freshFile(fresh);
  ASSERT_TRUE(freshFile.open(QIODevice::ReadOnly));
  QDomDocument freshTs;
  ASSERT_TRUE(freshTs.setContent(&freshFile));
  const std::set<std::string> found = sourcesOf(freshTs, false);
  for (const std::string& s : found)
    EXPECT_TRUE(committed.count(s)) << "not in the translation file (run the update_translations target): " << s;
  for (const std::string& s : committed) EXPECT_TRUE(found.count(s)) << "no longer in the sources: " << s;
}

}  // namespace
