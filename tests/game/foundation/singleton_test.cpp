/*
 * Checks two kinds of single-instance component. SingletonMonoBehavior finds a loaded copy or
 * creates an object for itself when asked, while Singleton only reports a copy that something else
 * has created. In both, the first copy to wake wins and a later one has its whole object destroyed
 * at the end of the frame. PersistentSingleton also keeps its object through a screen change. The
 * instance is static state, so each test starts its own runtime, whose reset clears it.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/screens.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {
namespace {

// Exposes the protected caches and counts how often the derived part of Awake has run.
class TestManager : public SingletonMonoBehavior<TestManager> {
 public:
  int ownAwakeSteps = 0;
  engine::Transform& CachedTransform() { return _Transform(); }
  engine::GameObject* CachedGameObject() { return _GameObject(); }

 protected:
  void Awake() override {
    // The base goes first, so the question of which copy is the instance is settled before the
    // derived step runs.
    SingletonMonoBehavior::Awake();
    ++ownAwakeSteps;  // runs on a duplicate too, before its destruction is carried out
  }
};

class TestService : public Singleton<TestService> {};
class TestKeeper : public PersistentSingleton<TestKeeper> {};

TEST(SingletonMonoBehaviorTest, InstanceCreatesOneObjectNamedAfterTheType) {
  engine::HeadlessRuntime rt;
  // Counts are compared with a starting value, so the test does not depend on the world being
  // empty.
  const int before = rt.engine().world().objectCount();
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "TestManager");
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(rt.engine().world().objectCount(), before + 1);
  EXPECT_EQ(first->ownAwakeSteps, 1);
}

TEST(SingletonMonoBehaviorTest, InstanceFindsALoadedCopyInsteadOfCreating) {
  engine::HeadlessRuntime rt;
  auto* go = engine::GameObject::Create("Placed");
  // The object is active, so the component wakes while it is being added and is there to be found
  // by the request.
  auto* placed = go->AddComponent<TestManager>();
  const int before = rt.engine().world().objectCount();
  EXPECT_EQ(TestManager::Instance(), placed);
  EXPECT_EQ(rt.engine().world().objectCount(), before);
}

TEST(SingletonMonoBehaviorTest, DuplicateDestroysItselfAndItsObjectAtFrameEnd) {
  engine::HeadlessRuntime rt;
  TestManager* first = TestManager::Instance();
  auto* otherObject = engine::GameObject::Create("Other");
  // Waking inside this call, the copy finds the instance taken and requests its own destruction;
  // that is why it reads as destroyed before a frame has run.
  auto* duplicate = otherObject->AddComponent<TestManager>();
  engine::Handle<engine::GameObject> otherHandle(otherObject);
  EXPECT_EQ(duplicate->ownAwakeSteps, 1);
  EXPECT_TRUE(duplicate->destroyed());
  EXPECT_TRUE(otherHandle);  // carried out only at the end of the frame
  rt.Frame();
  EXPECT_FALSE(otherHandle);
  EXPECT_EQ(TestManager::Instance(), first);
}

TEST(SingletonMonoBehaviorTest, DestroyedInstanceIsReplacedOnTheNextRequest) {
  engine::HeadlessRuntime rt;
  // A handle notices the destruction; a raw pointer could not be tested after the frame.
  engine::Handle<TestManager> first(TestManager::Instance());
  engine::Destroy(first->gameObject());
  rt.Frame();
  ASSERT_FALSE(first);
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "TestManager");
}

TEST(SingletonMonoBehaviorTest, CachesFollowTheOwnObject) {
  engine::HeadlessRuntime rt;
  TestManager* manager = TestManager::Instance();
  EXPECT_EQ(manager->CachedGameObject(), manager->gameObject());
  EXPECT_EQ(&manager->CachedTransform(), &manager->gameObject()->transform());
}

TEST(SingletonMonoBehaviorTest, EngineResetForgetsTheInstance) {
  // The number outlives the first runtime. Comparing pointers would prove nothing, as a new object
  // may get the old address.
  int firstId = 0;
  {
    engine::HeadlessRuntime rt;
    firstId = TestManager::Instance()->GetInstanceID();
  }
  engine::HeadlessRuntime rt;
  const int before = rt.engine().world().objectCount();
  TestManager* fresh = TestManager::Instance();
  EXPECT_NE(fresh->GetInstanceID(), firstId);
  // One more object than before shows that the manager was created anew rather than found.
  EXPECT_EQ(rt.engine().world().objectCount(), before + 1);
}

TEST(SingletonTest, NoInstanceUntilACopyIsCreated) {
  engine::HeadlessRuntime rt;
  // Asking does not create a copy here, unlike Instance() of the other kind.
  EXPECT_EQ(TestService::instance(), nullptr);
  EXPECT_FALSE(TestService::instanceExists());
}

TEST(SingletonTest, FirstCopyWinsAndLaterCopiesRemoveTheirObjects) {
  engine::HeadlessRuntime rt;
  auto* first = engine::GameObject::Create("A")->AddComponent<TestService>();
  auto* secondObject = engine::GameObject::Create("B");
  secondObject->AddComponent<TestService>();
  engine::Handle<engine::GameObject> second(secondObject);
  // The second copy has already woken but has not replaced the first, even before its object is
  // removed.
  EXPECT_EQ(TestService::instance(), first);
  rt.Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(TestService::instance(), first);
}

TEST(SingletonTest, AfterTheInstanceIsDestroyedTheNextCopyTakesOver) {
  engine::HeadlessRuntime rt;
  auto* first = engine::GameObject::Create("A")->AddComponent<TestService>();
  engine::Destroy(first->gameObject());
  rt.Frame();
  EXPECT_FALSE(TestService::instanceExists());
  EXPECT_EQ(TestService::instance(), nullptr);
  auto* next = engine::GameObject::Create("B")->AddComponent<TestService>();
  EXPECT_EQ(TestService::instance(), next);
  EXPECT_TRUE(TestService::instanceExists());
}

TEST(SingletonTest, InstanceDoesNotExistOnceItsDestructionIsRequested) {
  engine::HeadlessRuntime rt;
  auto* first = engine::GameObject::Create("A")->AddComponent<TestService>();
  engine::Destroy(first->gameObject());
  // The object itself stays until the frame ends, but the answer is already no, so callers do not
  // start using an instance on its way out.
  EXPECT_FALSE(TestService::instanceExists());
}

TEST(PersistentSingletonTest, SurvivesAScreenChangeAndADuplicateStillGoes) {
  engine::HeadlessRuntime rt;
  auto& screens = engine::ScreenManager::Get();
  screens.Register(0, "First",
                   [] { engine::GameObject::Create("Keeper")->AddComponent<TestKeeper>(); });
  screens.Register(1, "Second",
                   [] { engine::GameObject::Create("Copy")->AddComponent<TestKeeper>(); });
  // The first frame loads screen 0, whose builder creates the keeper.
  rt.Frame();
  engine::Handle<TestKeeper> keeper(TestKeeper::instance());
  ASSERT_TRUE(keeper);
  // The builder of screen 1 creates a second keeper, so this one change tests both survival and
  // the removal of a duplicate.
  screens.LoadScreen(1);
  rt.Frame();  // the change happens at this frame's end
  rt.Frame();  // the duplicate's destruction
  EXPECT_EQ(screens.activeScreenName(), "Second");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(TestKeeper::instance(), keeper.get());
  int keepers = 0;
  // Looking at root objects is enough, since both builders create theirs without a parent.
  for (engine::GameObject* root : rt.engine().world().roots()) {
    if (root->GetComponent<TestKeeper>()) ++keepers;
  }
  EXPECT_EQ(keepers, 1);
}

}  // namespace
}  // namespace lastpiece
