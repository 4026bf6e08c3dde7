/*
 * Checks when a destruction request takes effect, which callbacks it brings about and in what
 * order. The tests build objects in a headless runtime, step frames by hand and compare the
 * journal filled by Recorder components, along with handles and the world's object count. The
 * journal is shared by the whole program, so the fixture clears it, and a test that cares only
 * about later steps clears it again after building its objects.
 */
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

class DestroyTest : public ::testing::Test {
 protected:
  // Clearing at the start rather than at the end also drops whatever the previous test's runtime
  // journaled while being torn down, which happens after that test's body.
  void SetUp() override { Journal().clear(); }
  HeadlessRuntime runtime_;
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameWithDisableThenDestroy) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Handle<GameObject> handle(go);
  Handle<Recorder> component(r);
  Lifetime life = r->lifetime();
  // The request comes in the middle of a frame, during Update. LateUpdate must still run for the
  // object before OnDisable and OnDestroy close the frame.
  r->onUpdate = [go] { Destroy(go); };
  runtime_.Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_FALSE(life.IsAlive());
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                              "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(DestroyTest, ObjectStaysUsableUntilTheFrameEnds) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  Handle<GameObject> handle(go);
  Destroy(go);
  // The destroyed flag is set by the request itself, on the object and on its components, while
  // handles stay valid until the frame has ended.
  EXPECT_TRUE(go->destroyed());
  EXPECT_TRUE(handle);
  EXPECT_TRUE(go->GetComponent<Recorder>()->destroyed());
  runtime_.Frame();  // still updated in the frame of the request
  EXPECT_FALSE(handle);
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                              "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndEveryRequestCountsOnce) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  root->AddComponent<Recorder>("root");
  child->AddComponent<Recorder>("child");
  Handle<GameObject> childHandle(child);
  Journal().clear();
  // The child is requested first and then covered again by its parent, which is itself requested
  // twice. The child's callbacks come first, as its request did, and each object still gets a
  // single OnDisable and OnDestroy.
  Destroy(child);
  Destroy(root);
  Destroy(root);
  runtime_.Frame();
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(Engine::Current().world().objectCount(), 0);
  EXPECT_EQ(Journal(), (Steps{"root:Start", "child:Start", "root:Update", "child:Update",
                              "root:LateUpdate", "child:LateUpdate", "child:OnDisable",
                              "child:OnDestroy", "root:OnDisable", "root:OnDestroy"}));
}

TEST_F(DestroyTest, InactiveNeverWokenComponentGetsNoCallbacks) {
  // The last argument creates the object inactive, so Awake never runs. A component that never
  // woke gets no OnDisable or OnDestroy either.
  GameObject* go = GameObject::Create("a", nullptr, false);
  go->AddComponent<Recorder>("a");
  Destroy(go);
  runtime_.Frame();
  EXPECT_TRUE(Journal().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Destroy(r);
  runtime_.Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Handle<GameObject>(go));
  EXPECT_FALSE(go->destroyed());
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
  GameObject* go = GameObject::Create("a");
  // The request has no effect: after the frame the object still returns the same transform.
  Destroy(&go->transform());
  runtime_.Frame();
  EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
}

TEST_F(DestroyTest, DestroyRequestedInsideOnDestroyIsCarriedOutInTheSameFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // This request arrives while the end-of-frame destruction is already under way. The count of 0
  // after a single frame shows that b is not left for the next one.
  a->AddComponent<Recorder>("a")->onDestroy = [b] { Destroy(b); };
  b->AddComponent<Recorder>("b");
  Destroy(a);
  runtime_.Frame();
  EXPECT_EQ(Engine::Current().world().objectCount(), 0);
}

TEST_F(DestroyTest, DestroyImmediateActsAtOnce) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  Handle<GameObject> handle(go);
  DestroyImmediate(go);
  EXPECT_FALSE(handle);
  // There is no Start, because no frame ran between the add and the destruction.
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
  runtime_.Frame();
  // Still the same four entries: the frame neither starts the removed component nor repeats its
  // callbacks.
  EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(DestroyTest, TeardownDestroysEverythingIncludingKeptObjects) {
  {
    // A second runtime lives inside the fixture's one, so that leaving the block runs the teardown
    // while the journal can still be examined.
    HeadlessRuntime inner;
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>("kept");
    DontDestroyOnLoad(kept);
    GameObject::Create("plain")->AddComponent<Recorder>("plain");
    Journal().clear();
  }
  EXPECT_EQ(Engine::Current().world().objectCount(), 0);
  // Teardown disables all objects first and destroys them in a second pass, unlike a Destroy
  // request, where one object gets both callbacks before the next.
  EXPECT_EQ(Journal(),
            (Steps{"kept:OnDisable", "plain:OnDisable", "kept:OnDestroy", "plain:OnDestroy"}));
}

TEST_F(DestroyTest, ResetHooksRunAfterTheWorldIsGone) {
  // Statics, because the hook is not removed here and may be called by a later reset, after locals
  // would be gone. The start value of -1 tells "hook did not run" from a count of 0, and armed
  // limits recording to the reset made below.
  static int objectsSeenByHook = -1;
  static bool armed = false;
  Engine::AddResetHook([] {
    if (armed) objectsSeenByHook = Engine::Current().world().objectCount();
  });
  GameObject::Create("a");
  armed = true;
  Engine::Current().Reset();
  armed = false;
  EXPECT_EQ(objectsSeenByHook, 0);
}

}  // namespace
}  // namespace engine
