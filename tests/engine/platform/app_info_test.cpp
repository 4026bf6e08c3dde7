/*
 * Checks the version text, which a caller can replace, and the choice of a language code from the
 * locale settings. The language function takes the values of the variables as arguments, so the
 * tests need not touch the environment.
 */
#include "engine/platform/app_info.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AppInfo, VersionComesFromTheBuildUnlessSet) {
  // The version is process-wide, so the built one is kept and put back at the end.
  const std::string built = AppVersion();
  EXPECT_FALSE(built.empty());
  SetAppVersion("2.3.4");
  EXPECT_EQ(AppVersion(), "2.3.4");
  SetAppVersion(built);
}

TEST(AppInfo, SystemLanguageTakesTheFirstSetLocaleVariable) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // Region, encoding and modifier are cut off and the rest is lowercased: PT_br gives pt. An empty
  // variable is skipped, but a C in the first one ends the search: the pt_BR behind it is not
  // used.
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", "en"},
      {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
      {nullptr, nullptr, "es_ES@euro", "es"},
      {nullptr, nullptr, "de", "de"},
      {nullptr, nullptr, "PT_br", "pt"},
      {nullptr, nullptr, "fil_PH", "fil"},
      {nullptr, "es_MX.UTF-8", "en_US.UTF-8", "es"},
      {"pt_PT.UTF-8", "es_MX.UTF-8", "en_US.UTF-8", "pt"},
      {"", "", "es_AR", "es"},
      {"C", nullptr, "pt_BR", ""},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "../x", ""},
      {nullptr, nullptr, "e1_US", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLanguageFrom(nullptr, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
        << (c.lang ? c.lang : "-");
  }
}

TEST(AppInfo, SystemLanguageListComesBeforeTheLocaleVariables) {
  struct Case {
    const char* language;
    const char* expected;
  };
  const Case cases[] = {
      {"pt_BR:en", "pt"},  // the first entry of the list
      {"es", "es"},       {"de:pt", "de"},
      {"", "en"},     // unset in effect: the locale variables decide
      {":pt", "en"},  // an empty first entry is no choice either
  };
  for (const Case& c : cases) {
    // The three locale variables name different languages, so \"en\" shows that the first of them
    // decided.
    EXPECT_EQ(SystemLanguageFrom(c.language, "en_US.UTF-8", "es_ES", "pt_BR"), c.expected)
        << c.language;
  }
}

}  // namespace
}  // namespace engine
