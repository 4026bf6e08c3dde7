/*
 * Checks that a language change selects the locale, stores its number, tells the listeners and
 * asks for an upload, and when a request is ignored, put off or dropped. The manager's state is
 * reached through static members, so a test has to start from a known language.
 * `LanguageManagerTest` gets there by letting the save system load and apply English first; the
 * tests on `SaveSystemTest` choose for themselves when that load happens.
 */
#include "progress/language_manager.h"

#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/localization/localized_string.h"
#include "save_fixture.h"

namespace lastpiece::testing {
namespace {

class LanguageManagerTest : public SaveSystemTest {
 protected:
  void SetUp() override {
    Build();
    // The load inside `Build` applies English and may ask for an upload, so counting starts after
    // it.
    changes = 0;
    cloudRequests = 0;
    LanguageManager::onLanguageChange.AddListener([this] { ++changes; });
  }

  int StoredLocale() const { return store->Load<int>(SaveSystem::kLocaleKey, -9); }

  int changes = 0;
};

TEST_F(LanguageManagerTest, AChangeSelectsStoresAndTellsTheViews) {
  engine::LocalizedString title("UI", "Play");
  std::string shown;
  title.AddStringChanged([&shown](const std::string& text) { shown = text; });
  const std::string english = shown;

  LanguageManager::ChangeLocale(Locales::Portuguese);
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Portuguese);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), "pt");
  // The file holds the locale as a number: 1 here, 0 for English, 2 for Spanish and -1 for none.
  EXPECT_EQ(StoredLocale(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cloudRequests, 1);
  EXPECT_NE(shown, english);

  // The language already current: nothing selected, stored or raised.
  store->Save(SaveSystem::kLocaleKey, 7);
  LanguageManager::ChangeLocale(Locales::Portuguese);
  // The 7 put there by hand would have become 1 if the repeated request had stored anything.
  EXPECT_EQ(StoredLocale(), 7);
  EXPECT_EQ(changes, 1);
}

TEST_F(LanguageManagerTest, AValueWithoutALocaleChangesNothingAndBlocksNothing) {
  // -1 is the "none" value, 3 is the first past Spanish and 99 lies far outside.
  for (int value : {-1, 3, 99}) {
    LanguageManager::ChangeLocale(static_cast<Locales>(value));
    EXPECT_EQ(LanguageManager::currentLocale, Locales::English) << value;
  }
  EXPECT_EQ(changes, 0);
  // A refused request must not count as a change in progress, or this valid one would be dropped.
  LanguageManager::ChangeLocale(Locales::Spanish);
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Spanish);
}

TEST_F(LanguageManagerTest, AListenerMayAskForTheNextChange) {
  bool once = true;
  LanguageManager::onLanguageChange.AddListener([&once] {
    // `exchange` clears the flag before the nested call, whose own notification comes back to this
    // listener.
    if (std::exchange(once, false)) LanguageManager::ChangeLocale(Locales::English);
  });
  LanguageManager::ChangeLocale(Locales::Spanish);
  EXPECT_EQ(LanguageManager::currentLocale, Locales::English);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(StoredLocale(), 0);
}

TEST_F(SaveSystemTest, ARequestWhileAChangeWaitsIsDropped) {
  engine::LocalizationSettings::Reset();  // the texts are not loaded yet
  Build(false);
  loadGameData.Raise();  // the change it asks for waits (English here)
  ASSERT_EQ(LanguageManager::currentLocale, Locales::None);
  LanguageManager::ChangeLocale(Locales::Spanish);
  // Requests aren't queued behind the waiting one, so neither Spanish nor Portuguese may appear
  // once the texts arrive.
  LanguageManager::ChangeLocale(Locales::Portuguese);
  runtime.Frame();
  EXPECT_EQ(LanguageManager::currentLocale, Locales::None);
  EXPECT_FALSE(store->KeyExists(SaveSystem::kLocaleKey));
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  // The waiting change checks again as frames run, so loading the texts needs a frame after it to
  // take effect.
  runtime.Frame();
  EXPECT_EQ(LanguageManager::currentLocale, Locales::English);
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), 0);
  // With the wait over, a request is accepted again and applied without another frame.
  LanguageManager::ChangeLocale(Locales::Spanish);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), "es");
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), 2);
}

TEST_F(SaveSystemTest, AStoredNoneLeavesTheLanguageUnapplied) {
  store->Save(SaveSystem::kLocaleKey, -1);
  Build();
  EXPECT_EQ(LanguageManager::currentLocale, Locales::None);
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), -1);
}

TEST(LanguageManagerInitTest, InitMakesTheManagerOnlyWhenNoneExists) {
  engine::HeadlessRuntime runtime;
  LanguageManager::Init();
  runtime.Frame();
  ASSERT_TRUE(LanguageManager::instanceExists());
  LanguageManager* made = LanguageManager::instance();
  EXPECT_EQ(made->gameObject()->name(), "[LanguageManager]");
  // A second call must neither replace the manager nor add another.
  LanguageManager::Init();
  runtime.Frame();
  EXPECT_EQ(LanguageManager::instance(), made);
  EXPECT_EQ(engine::FindObjectOfType<LanguageManager>(), made);
  // A plain `TEST` has no fixture destructor to reset the engine, so it does so itself.
  engine::Engine::Current().Reset();
}

}  // namespace
}  // namespace lastpiece::testing
