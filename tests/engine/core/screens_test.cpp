/*
 * Records life-cycle calls, hooks and load events in one shared journal to check the order in
 * which screens are built, switched and torn down. The fixture registers three screens whose
 * builders create Recorder objects, and a listener that adds "loaded:<index>:<name>". A load
 * request only marks the change; Frame() carries it out at the end of the frame, or at its start
 * when no screen is up yet. Cases that look at a single frame therefore clear the journal just
 * before it.
 */
#include "engine/core/screens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Steps = std::vector<std::string>;

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    screens_.Register(0, "Boot",
                      [] { GameObject::Create("boot")->AddComponent<Recorder>("boot"); });
    screens_.Register(1, "Start", [] {
      GameObject* a = GameObject::Create("start");
      a->AddComponent<Recorder>("start");
      GameObject::Create("startChild", a)->AddComponent<Recorder>("startChild");
    });
    screens_.Register(2, "Game",
                      [] { GameObject::Create("game")->AddComponent<Recorder>("game"); });
    screens_.AddScreenLoadedListener([](int index, const std::string& name) {
      Journal().push_back("loaded:" + std::to_string(index) + ":" + name);
    });
  }
  HeadlessRuntime runtime_;
  ScreenManager& screens_ = ScreenManager::Get();
};

TEST_F(ScreensTest, FirstScreenIsBuiltBeforeTheFirstFrameWithItsHooks) {
  screens_.SetBeforeFirstScreenHook([] { Journal().push_back("before"); });
  screens_.SetAfterFirstScreenCreatedHook([] { Journal().push_back("after"); });
  EXPECT_EQ(screens_.activeScreenIndex(), -1);
  runtime_.Frame();
  EXPECT_EQ(screens_.activeScreenIndex(), 0);
  EXPECT_EQ(screens_.activeScreenName(), "Boot");
  // The listener is called between OnEnable and the first Start, so it sees objects that are awake
  // but haven't started.
  EXPECT_EQ(Journal(), (Steps{"before", "boot:Awake", "boot:OnEnable", "loaded:0:Boot", "after",
                              "boot:Start", "boot:Update", "boot:LateUpdate"}));
  Journal().clear();
  screens_.LoadScreen(1);
  runtime_.Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "before"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after"), 0);
}

TEST_F(ScreensTest, ApendingLoadBeforeTheFirstFramePicksTheFirstScreen) {
  screens_.LoadScreen("Game");
  runtime_.Frame();
  EXPECT_EQ(screens_.activeScreenIndex(), 2);
}

TEST_F(ScreensTest, ChangeHappensAtFrameEndInOrderAndKeepsKeptObjects) {
  runtime_.Frame();
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Recorder>("kept");
  DontDestroyOnLoad(kept);
  GameObject* keptChild = GameObject::Create("keptChild", kept);
  DontDestroyOnLoad(keptChild);  // applies to the root
  // The boot object was created first, so it's the front root; the handle turns false once that
  // object is destroyed.
  Handle<GameObject> boot(Engine::Current().world().roots().front());
  // Lets the kept object's first Start pass, so it doesn't show up in the frame measured below.
  runtime_.Frame();
  Journal().clear();
  auto* trigger = kept->GetComponent<Recorder>();
  trigger->onUpdate = [this] { screens_.LoadScreen(1); };
  runtime_.Frame();
  // Left in place, the callback would ask for screen 1 again in the next frame.
  trigger->onUpdate = nullptr;
  EXPECT_FALSE(boot);
  EXPECT_TRUE(Handle<GameObject>(kept));
  EXPECT_EQ(keptChild->parent(), kept);
  // The request comes in the middle of kept's Update, yet LateUpdate still runs for both objects
  // before the old screen goes. New objects wake in this frame but get Start and Update only in
  // the next.
  EXPECT_EQ(Journal(), (Steps{"boot:Update", "kept:Update", "boot:LateUpdate", "kept:LateUpdate",
                              "boot:OnDisable", "boot:OnDestroy", "start:Awake", "start:OnEnable",
                              "startChild:Awake", "startChild:OnEnable", "loaded:1:Start"}));
  Journal().clear();
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"start:Start", "startChild:Start", "kept:Update", "start:Update",
                              "startChild:Update", "kept:LateUpdate", "start:LateUpdate",
                              "startChild:LateUpdate"}));
}

TEST_F(ScreensTest, OldScreenIsDisabledWholeBeforeAnyOfItIsDestroyed) {
  screens_.Register(3, "Pair", [] {
    GameObject::Create("p1")->AddComponent<Recorder>("p1");
    GameObject::Create("p2")->AddComponent<Recorder>("p2");
  });
  screens_.LoadScreen(3);
  runtime_.Frame();
  Journal().clear();
  screens_.LoadScreen(2);
  runtime_.Frame();
  // The frame first writes two Update and two LateUpdate entries, so the teardown is at positions
  // 4 to 7; what follows belongs to the new screen.
  EXPECT_EQ(Steps(Journal().begin() + 4, Journal().begin() + 8),
            (Steps{"p1:OnDisable", "p2:OnDisable", "p1:OnDestroy", "p2:OnDestroy"}));
}

// Looks for the other screen object while waking.
struct Seeker : Behaviour {
  std::string foundName;
  void Awake() override {
    for (GameObject* root : Engine::Current().world().roots()) {
      if (root->name() == "later") foundName = root->name();
    }
    // Two separate proofs: the name found among the roots, then the label read through the
    // component, which together give "laterlater".
    if (auto* r = FindLater()) foundName += r->label();
  }
  static Recorder* FindLater() {
    for (GameObject* root : Engine::Current().world().roots()) {
      if (auto* r = root->GetComponent<Recorder>()) return r;
    }
    return nullptr;
  }
};

TEST_F(ScreensTest, WholeScreenExistsBeforeAnyObjectWakes) {
  screens_.Register(4, "Wiring", [] {
    // The seeker is created first, so if AddComponent woke it at once, it would find no "later"
    // object.
    GameObject::Create("seeker")->AddComponent<Seeker>();
    GameObject::Create("later")->AddComponent<Recorder>("later");
  });
  screens_.LoadScreen(4);
  runtime_.Frame();
  auto* seeker = Engine::Current().world().roots().front()->GetComponent<Seeker>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_EQ(seeker->foundName, "laterlater");
}

TEST_F(ScreensTest, UnknownScreensAreIgnored) {
  runtime_.Frame();
  screens_.LoadScreen(42);
  screens_.LoadScreen("Nowhere");
  EXPECT_EQ(screens_.LoadScreenAsync(42), nullptr);
  runtime_.Frame();
  EXPECT_EQ(screens_.activeScreenIndex(), 0);
}

TEST_F(ScreensTest, RemovedListenerIsNotCalled) {
  int calls = 0;
  const int id = screens_.AddScreenLoadedListener([&](int, const std::string&) { ++calls; });
  runtime_.Frame();
  screens_.RemoveScreenLoadedListener(id);
  screens_.LoadScreen(1);
  runtime_.Frame();
  // The single call is for the first screen, built in the frame before the removal.
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreensTest, AsyncLoadHoldsAtExactlyNineTenthsUntilAllowed) {
  runtime_.Frame();
  auto load = screens_.LoadScreenAsync(1);
  ASSERT_NE(load, nullptr);
  load->allowActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    runtime_.Frame();
    progress.push_back(load->progress());
  }
  EXPECT_LT(progress[0], progress[1]);
  EXPECT_LT(progress[1], 0.9f);
  // Equality is exact, so progress must stop at 0.9f itself from the third frame on, for as long
  // as the loop watches.
  for (int i = 2; i < 6; ++i) EXPECT_EQ(progress[i], 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(screens_.activeScreenIndex(), 0);
  load->allowActivation = true;
  // Allowing activation doesn't switch anything by itself; the next frame does.
  EXPECT_EQ(screens_.activeScreenIndex(), 0);
  runtime_.Frame();
  EXPECT_EQ(screens_.activeScreenIndex(), 1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
}

TEST_F(ScreensTest, AsyncLoadAllowedFromTheStartSwitchesWhenReady) {
  runtime_.Frame();
  screens_.SetAsyncLoadFrames(5);
  auto load = screens_.LoadScreenAsync(2);
  // With five load frames and allowActivation untouched, four frames leave the old screen up and
  // the fifth switches.
  runtime_.Frames(4);
  EXPECT_EQ(screens_.activeScreenIndex(), 0);
  runtime_.Frame();
  EXPECT_EQ(screens_.activeScreenIndex(), 2);
  EXPECT_TRUE(load->isDone());
}

}  // namespace
}  // namespace engine
