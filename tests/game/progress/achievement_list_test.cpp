/*
 * Tests the achievements page from the drawn row to the stored claim. The fixture joins the
 * manager, a cloud manager, the audio object and a page made by BuildAchievementsPage through the
 * shared channels. A test defines its achievements, creates the manager and then builds the page,
 * because building it sets off the progress update that loads the states and fills the rows. A
 * click on a row's claim button ends in a report to the scripted service, whose queued answer
 * decides whether the claim is marked, stored and heard. Rows are replaced on a refresh, so tests
 * fetch them again after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "game/audio/audio_test_support.h"
#include "game/progress/achievement_fixture.h"
#include "progress/achievement_ui.h"
#include "progress/achievenment_list_ingame.h"
#include "progress/language_manager.h"
#include "progress/play_cloud_data_manager.h"
#include "screens/achievements_page.h"

namespace lastpiece::testing {
namespace {

using Sound = SoundLibrary::Sound;
using Timing = engine::ScriptedTiming;
using Orvel::Achievement::AchievenmentListIngame;

// The page as the start screen builds it, over a manager on the shared channels, with the
// audio object (a claim clip and a theme playing) and a cloud manager that never signs in by
// itself.
class AchievementListTest : public AchievementTest {
 protected:
  AchievementListTest() {
    audio = audio_testing::MakeAudioObject(
        {{Sound::AchievementClaimed, {audio_testing::MakeClip("claim", 1.0)}}},
        std::make_shared<engine::PreferencesStore>(folder / "prefs"));
    // Gives the claim sound some music to lower; the accepted claim expects this music at volume 1
    // before the click and below 1 after it.
    audio.audio->PlayMusic(audio_testing::MakeClip("theme", 30), 0);
    runtime.Frames(2);
    // Three channels write into one list, so a test can check the order of the raises as well as
    // their number.
    Shared(keys::saveAchievementStates).AddListener([this] { raised.push_back("save states"); });
    Shared(keys::updateUIEvent).AddListener([this] { raised.push_back("update UI"); });
    Shared(keys::saveGameDataEvent).AddListener([this] { raised.push_back("save game data"); });
    MakeCloud();
  }

  void MakeCloud() {
    engine::GameObject* go = engine::GameObject::Create("Cloud", nullptr, false);
    auto* cloud = go->AddComponent<PlayCloudDataManager>();
    // The signed-out claim expects exactly one sign-in call, its own, so this manager must not add
    // another.
    cloud->_isEnable = false;
    cloud->_loadingSave = &Shared(keys::loadingSave);
    cloud->_isLoggingIn = &Shared(keys::isLoggingIn);
    cloud->isSaving = &Shared(keys::isSaving);
    cloud->totalPlaytime = &Shared(keys::totalPlaytime);
    // The cloud manager uses the shared loading flag and load channel, while the achievements
    // manager keeps the fixture's own even on the screen's channels, so the two do not meet here.
    cloud->loadingAchievementStates = &Shared(keys::loadingAchievementStates);
    cloud->loadGameDataEvent = &Shared(keys::loadGameDataEvent);
    cloud->loadAchievementStatesEvent = &Shared(keys::loadAchievementStatesEvent);
    cloud->_saveFileName = &Shared(keys::saveFileName);
    cloud->_oldSaveFileName = &Shared(keys::oldSaveFileName);
    go->SetActive(true);
  }

  // Auto-save is on, so the progress update that the page sets off also reaches the store.
  AchievementManager* MakeScreenManager() { return MakeManager(true, true); }

  // Needs the manager to exist already, since the page asks for a progress update while it is
  // built. The closing frame lets the rows appear before the list is returned, and `page` is kept
  // so that a test can switch the page off and on.
  AchievenmentListIngame* BuildPage() {
    engine::GameObject* canvas = engine::GameObject::Create("PageCanvas");
    canvas->AddComponent<engine::Canvas>();
    page = engine::GameObject::Create("AchievementsPage", canvas);
    auto* rect = page->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, -300});
    BuildAchievementsPage(page);
    runtime.Frame();
    return page->GetComponentInChildren<AchievenmentListIngame>(true);
  }

  // Collects the live rows in display order. A rebuild can leave destroyed or inactive children
  // under the content, and these are passed over. Pointers from an earlier call may be stale after
  // a refresh, so call it again instead of keeping them.
  std::vector<AchievementUI*> Rows(AchievenmentListIngame* list) {
    std::vector<AchievementUI*> rows;
    for (engine::GameObject* child : list->_scrollContent->children()) {
      if (!child->destroyed() && child->activeSelf())
        rows.push_back(child->GetComponent<AchievementUI>());
    }
    return rows;
  }

  audio_testing::AudioObject audio;
  engine::GameObject* page = nullptr;
  std::vector<std::string> raised;
};

// Reads the object's own active flag and not its parents', so a part can count as shown on a
// hidden page. Null counts as not shown.
bool Shown(const engine::GameObject* go) {
  return go && go->activeSelf();
}
// Lets a button or an image be asked directly; the answer is that of the object it sits on.
bool Shown(const engine::Component* c) {
  return c && c->gameObject()->activeSelf();
}

// One row drawn for each kind of state.
TEST_F(AchievementListTest, ARowShowsItsStateWithItsButtonTextAndBar) {
  // The fields from `progression` to `suffix` describe the achievement and its state; those from
  // `locked` on are what the row must show and do.
  struct Case {
    const char* name;
    bool progression;
    int progress;
    int goal;
    bool achieved, claimed;
    const char* suffix;
    bool locked, claimable, check, completed, achievedIcon;
    const char* text;
    float fill;
    bool clickClaims;
  };
  // With a progress of 3 and a goal of 10 the row reads "3 / 10" with the bar at 0.3; the suffix
  // "m" turns 7 of 60 into "7m / 60m". A progression achievement at its goal can be claimed even
  // if it was never marked achieved. Without progression the text is a fixed word, a click reports
  // nothing, and the locked icon stays even when claimed.
  const Case cases[] = {
      {"counting", true, 3, 10, false, false, "", true, false, false, false, false, "3 / 10", 0.3f,
       false},
      {"counting with a unit", true, 7, 60, false, false, "m", true, false, false, false, false,
       "7m / 60m", 7.0f / 60, false},
      {"reached", true, 12, 10, true, false, "", false, true, false, true, false, "", 1, true},
      {"reached, never marked achieved", true, 10, 10, false, false, "", false, true, false, true,
       false, "", 1, true},
      {"claimed", true, 10, 10, true, true, "", false, false, true, true, true, "", 1, false},
      {"other, locked", false, 0, 1, false, false, "", true, false, false, false, false, "(LOCKED)",
       0, false},
      {"other, achieved", false, 0, 1, true, false, "", false, true, false, true, false,
       "(ACHIEVED)", 1, false},
      {"other, claimed", false, 0, 1, true, true, "", false, false, true, true, false, "(ACHIEVED)",
       1, false},
  };
  // Gives the manager one achievement of its own. The definitions made in the loop come too late
  // for its list and are known only to their rows.
  Define("a", "svc.a", 1, 0);
  MakeScreenManager();
  AchievenmentListIngame* list = BuildPage();
  // Signed in, so that a claiming click gets as far as a report; signed out it would only start a
  // sign-in.
  SignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AchievementSO* so =
        Define(std::string("case ") + c.name, "svc.case", c.goal, c.progress, c.progression);
    so->ProgressSuffix = c.suffix;
    so->AchievedIcon = engine::MakeSprite(nullptr);
    // The state is made by hand with the same progress as the counter, which allows combinations
    // such as 10 of 10 without the achieved mark.
    auto state = std::make_shared<AchievementState>(so->Key, c.progress);
    state->Achieved = c.achieved;
    state->Claimed = c.claimed;
    engine::GameObject* go = engine::Instantiate(*list->_achievementListItemTemplate);
    auto* row = go->GetComponent<AchievementUI>();
    row->Configure(so, state);
    EXPECT_EQ(Shown(row->_claimButtonDisableGO), c.locked);
    EXPECT_EQ(Shown(row->_claimButtonEnable), c.claimable);
    EXPECT_EQ(Shown(row->_checkIconGO), c.check);
    EXPECT_EQ(Shown(row->_completedFillImage), c.completed);
    EXPECT_EQ(row->_icon->sprite == so->AchievedIcon, c.achievedIcon);
    // Together with the line above, this requires the icon to be exactly one of the two sprites.
    EXPECT_EQ(row->_icon->sprite == row->_lockedIconSprite, !c.achievedIcon);
    EXPECT_EQ(row->_percentText->text, c.text);
    // A progress of 12 with a goal of 10 may give more than 1, so the value is capped before it is
    // compared with a full bar.
    EXPECT_NEAR(std::min(row->_progressBar->GetPercent(), 1.0f), c.fill, 1e-5);
    EXPECT_EQ(row->_titleText->text, "First Steps");
    EXPECT_EQ(row->_descriptionText->text, "Solve your first puzzle.");
    // Reports add up over the cases, so the count before the click is the base for this one.
    const std::size_t reports = CallsOf(ServiceCall::Report);
    // Runs the button's actions directly, even when the button is hidden, so the locked and
    // claimed cases also prove that no claim starts from them.
    row->_claimButtonEnable->onClick.Invoke();
    EXPECT_EQ(CallsOf(ServiceCall::Report), reports + (c.clickClaims ? 1 : 0));
    engine::Destroy(go);
    runtime.Frame();
  }
}

// Nothing here calls the manager: building the page alone must load the states, mark "first"
// achieved at 1 of 1 and store it. The definition with the empty key gets neither state nor row,
// which leaves two rows.
TEST_F(AchievementListTest, TheCreatedPageUpdatesProgressAndShowsARowPerState) {
  Define("first", "svc.first", 1, 1, true, "firstSteps");
  Define("", "svc.none", 1, 0);
  Define("coins", "svc.coins", 1000, 250, true, "coinCollector");
  AchievementManager* m = MakeScreenManager();
  AchievenmentListIngame* list = BuildPage();
  EXPECT_TRUE(m->States.Find("first")->Achieved);
  EXPECT_TRUE(Stored("first").Achieved);
  const std::vector<AchievementUI*> rows = Rows(list);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->_titleText->text, "First Steps");
  EXPECT_TRUE(Shown(rows[0]->_claimButtonEnable));
  EXPECT_EQ(rows[1]->_titleText->text, "Coin Collector");
  EXPECT_EQ(rows[1]->_percentText->text, "250 / 1000");
  // A row holds the manager's own state.
  EXPECT_EQ(rows[1]->state().get(), m->States.Find("coins"));
}

TEST_F(AchievementListTest, AnAcceptedClaimPlaysTheSoundWithTheMusicLoweredAndStoresEverything) {
  Define("first", "svc.first", 1, 1);
  AchievementManager* m = MakeScreenManager();
  AchievenmentListIngame* list = BuildPage();
  SignIn();
  // The answer takes 0.2 s, four frames of 0.05 s. This separates the click, when the report is
  // sent but nothing is marked, from the acceptance, which falls within the 0.3 s run below.
  service->QueueReport(true, Timing::After(0.2));
  engine::AudioSource* music = audio.Source("MusicSource 2");
  ASSERT_FLOAT_EQ(music->volume(), 1.0f);
  Rows(list)[0]->_claimButtonEnable->onClick.Invoke();
  ASSERT_EQ(CallsOf(ServiceCall::Report), 1u);
  EXPECT_EQ(service->CallsOf(ServiceCall::Report)[0].name, "svc.first");
  EXPECT_DOUBLE_EQ(service->CallsOf(ServiceCall::Report)[0].percent, 100.0);
  EXPECT_FALSE(m->States.Find("first")->Claimed);
  runtime.Seconds(0.3f);
  EXPECT_TRUE(m->States.Find("first")->Claimed);
  // The list has been filling since the constructor, so this also shows that building the page and
  // signing in raised none of the three.
  EXPECT_EQ(raised, (std::vector<std::string>{"save states", "update UI", "save game data"}));
  EXPECT_TRUE(Stored("first").Claimed);
  EXPECT_LT(music->volume(), 1.0f);
  runtime.Seconds(0.5f);
  // Read after another half second, so that a second play of the clip would be counted as well.
  EXPECT_EQ(audio_testing::PlaysOf("claim").size(), 1u);
  // Rebuilt from the stored states: the claimed row with its medal and check mark.
  runtime.Frame();
  const std::vector<AchievementUI*> rows = Rows(list);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(Shown(rows[0]->_checkIconGO));
  EXPECT_FALSE(Shown(rows[0]->_claimButtonEnable));
}

TEST_F(AchievementListTest, AClaimSignedOutOrRefusedChangesNothing) {
  Define("first", "svc.first", 1, 1);
  AchievementManager* m = MakeScreenManager();
  AchievenmentListIngame* list = BuildPage();
  // Signed out: refused at once, and a new sign-in starts.
  Rows(list)[0]->_claimButtonEnable->onClick.Invoke();
  EXPECT_EQ(CallsOf(ServiceCall::Report), 0u);
  EXPECT_EQ(CallsOf(ServiceCall::SignIn), 1u);
  EXPECT_FALSE(m->States.Find("first")->Claimed);
  runtime.Seconds(0.5f);
  // Signed in, the service refuses.
  ASSERT_TRUE(service->IsAuthenticated());
  service->QueueReport(false);
  // Drops whatever was raised before, so that the check below speaks only of the refused claim.
  raised.clear();
  Rows(list)[0]->_claimButtonEnable->onClick.Invoke();
  runtime.Seconds(0.2f);
  // Still one in total: the claim made while signed out was not sent later, once the sign-in had
  // gone through.
  EXPECT_EQ(CallsOf(ServiceCall::Report), 1u);
  EXPECT_FALSE(m->States.Find("first")->Claimed);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(audio_testing::PlaysOf("claim").empty());
  // The claim button is still offered, so the player can try again.
  EXPECT_TRUE(Shown(Rows(list)[0]->_claimButtonEnable));
}

TEST_F(AchievementListTest, ALanguageChangeRebuildsTheRowsWhileThePageIsEnabled) {
  LanguageManager::Init();
  runtime.Frame();
  // Sets the language outright, so the first title is English whatever Init chose.
  LanguageManager::ChangeLocale(Locales::English);
  Define("first", "svc.first", 1, 0);
  MakeScreenManager();
  AchievenmentListIngame* list = BuildPage();
  ASSERT_EQ(Rows(list)[0]->_titleText->text, "First Steps");
  LanguageManager::ChangeLocale(Locales::Portuguese);
  runtime.Frame();
  EXPECT_EQ(Rows(list)[0]->_titleText->text, "Primeiros Passos");
  EXPECT_EQ(Rows(list)[0]->_claimButtonDisableGO->GetComponentInChildren<engine::UIText>()->text,
            "Resgatar");
  // A disabled page does not hear the change to Spanish, and enabling it does not rebuild the
  // rows, so the title stays Portuguese while the language is already Spanish. The next change, to
  // English, is heard again and brings the rows up to date.
  page->SetActive(false);
  LanguageManager::ChangeLocale(Locales::Spanish);
  page->SetActive(true);
  runtime.Frame();
  EXPECT_EQ(Rows(list)[0]->_titleText->text, "Primeiros Passos");
  LanguageManager::ChangeLocale(Locales::English);
  runtime.Frame();
  EXPECT_EQ(Rows(list)[0]->_titleText->text, "First Steps");
}

}  // namespace
}  // namespace lastpiece::testing
