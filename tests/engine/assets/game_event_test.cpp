/*
 * Pins down how event channels call their listeners. A raise goes through the scene listeners,
 * then the code listeners; within each, those taking the value come before the plain ones, and
 * each list runs from last added to first. Listeners are removed by id or by owner key, or drop
 * out when their owner's lifetime token ends. Several tests change the listeners in the middle of
 * a raise, where a removal counts at once and an addition waits for the next raise.
 */
#include "engine/assets/game_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/game_event_t.h"
#include "log_capture.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

TEST(GameEvent, SceneListenersRunBeforeCodeListenersEachLastAddedFirst) {
  GameEvent channel("changed");
  Calls calls;
  channel.AddListener([&] { calls.push_back("code1"); });
  channel.AddSceneListener([&] { calls.push_back("scene1"); });
  channel.AddListener([&] { calls.push_back("code2"); });
  channel.AddSceneListener([&] { calls.push_back("scene2"); });
  channel.Raise();
  EXPECT_EQ(calls, (Calls{"scene2", "scene1", "code2", "code1"}));
}

TEST(GameEvent, PayloadChannelOrdersSceneThenCodeAndValueBeforeNone) {
  // Listeners are added in mixed order below, so the expected sequence can come only from the
  // channel's grouping: scene value, scene plain, code value, code plain, each backwards.
  IntGameEvent channel("level");
  Calls calls;
  channel.AddListener([&] { calls.push_back("code-plain1"); });
  channel.AddListener([&](int v) { calls.push_back("code-value1:" + std::to_string(v)); });
  channel.AddSceneListener([&] { calls.push_back("scene-plain1"); });
  channel.AddSceneListener([&](int v) { calls.push_back("scene-value1:" + std::to_string(v)); });
  channel.AddListener([&] { calls.push_back("code-plain2"); });
  channel.AddListener([&](int v) { calls.push_back("code-value2:" + std::to_string(v)); });
  channel.AddSceneListener([&](int v) { calls.push_back("scene-value2:" + std::to_string(v)); });
  channel.Raise(7);
  EXPECT_EQ(calls, (Calls{"scene-value2:7", "scene-value1:7", "scene-plain1", "code-value2:7",
                          "code-value1:7", "code-plain2", "code-plain1"}));
}

TEST(GameEvent, ListenerRemovedDuringRaiseIsSkippedAndOneAddedWaits) {
  GameEvent channel("c");
  Calls calls;
  // Declared ahead of the listeners so that a lambda can capture it by reference and read the id
  // during the raise.
  ListenerId first = kNoListener;
  first = channel.AddListener([&] { calls.push_back("first"); });
  channel.AddListener([&] { calls.push_back("second"); });
  // Runs first (added last): removes "first" and adds a newcomer.
  channel.AddListener([&] {
    calls.push_back("remover");
    channel.RemoveListener(first);
    channel.AddListener([&] { calls.push_back("newcomer"); });
  });
  channel.Raise();
  // "first" was added first and so would run last; it is removed before its turn comes.
  EXPECT_EQ(calls, (Calls{"remover", "second"}));
  calls.clear();
  channel.Raise();
  // The first raise's newcomer is heard now; the one added during this raise waits again.
  EXPECT_EQ(calls, (Calls{"newcomer", "remover", "second"}));
}

TEST(GameEvent, ListenerRemovingItselfDuringRaiseRunsOnce) {
  GameEvent channel("c");
  int calls = 0;
  ListenerId id = kNoListener;
  // The lambda sees the id through the reference, which is filled in before the first Raise.
  id = channel.AddListener([&] {
    ++calls;
    channel.RemoveListener(id);
  });
  channel.Raise();
  channel.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(GameEvent, ThrowingListenerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  StringGameEvent channel("messages");
  Calls calls;
  channel.AddListener([&](const std::string& s) { calls.push_back("a:" + s); });
  channel.AddListener([](const std::string&) { throw std::runtime_error("broken listener"); });
  // Not a std::exception, so there is no message to log; the error line says "unknown" instead.
  channel.AddListener([]() { throw 42; });
  channel.AddSceneListener([&](const std::string& s) { calls.push_back("scene:" + s); });
  channel.Raise(std::string("hi"));
  EXPECT_EQ(calls, (Calls{"scene:hi", "a:hi"}));
  // The value listener's error comes first, although the plain one was added later, because value
  // listeners run before plain ones.
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_NE(log.errors[0].find("messages"), std::string::npos);
  EXPECT_NE(log.errors[0].find("broken listener"), std::string::npos);
  EXPECT_NE(log.errors[1].find("unknown"), std::string::npos);
}

TEST(GameEvent, DuplicateAddAndAbsentRemoveAreHarmless) {
  GameEvent channel("c");
  int owner = 0;
  int calls = 0;
  const ListenerId a = channel.AddListener([&] { ++calls; }, &owner);
  const ListenerId b = channel.AddListener([&] { calls += 100; }, &owner);
  // The address of owner is the identity of the listener. A second add under the same key returns
  // the existing id and drops the new function; otherwise one raise would count 101.
  EXPECT_EQ(a, b);
  channel.RemoveListener(ListenerId{12345});
  int stranger = 0;
  channel.RemoveListener(&stranger);
  channel.RemoveSceneListener(&owner);  // a code listener is not a scene one
  channel.Raise();
  EXPECT_EQ(calls, 1);
  channel.RemoveListener(&owner);
  channel.RemoveListener(&owner);
  channel.Raise();
  EXPECT_EQ(calls, 1);
  // Once removed, the same owner may add again.
  channel.AddListener([&] { calls += 10; }, &owner);
  channel.Raise();
  EXPECT_EQ(calls, 11);
}

TEST(GameEvent, EmptyFunctionIsNotAdded) {
  GameEvent channel("c");
  EXPECT_EQ(channel.AddListener(std::function<void()>{}), kNoListener);
  channel.Raise();  // nothing to call, nothing thrown
}

TEST(GameEvent, ListenerOfExpiredOwnerIsSkippedAndDropped) {
  LogCapture log;
  GameEvent channel("c");
  int calls = 0;
  auto source = std::make_unique<LifetimeSource>();
  int key = 0;
  // The key allows removal and duplicate checks, while the token ties the listener to the life of
  // source.
  channel.AddListener([&] { ++calls; }, {&key, source->Token()});
  channel.Raise();
  source->End();
  channel.Raise();
  EXPECT_EQ(calls, 1);
  // Dropped: the key is free for a new listener.
  channel.AddListener([&] { calls += 10; }, &key);
  channel.Raise();
  // Had the expired listener still held the key, this add would have been ignored as a duplicate
  // and calls would still be 1.
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(log.errors.empty());
}

TEST(GameEvent, OwnerExpiringDuringRaiseIsNotCalledAfterwards) {
  GameEvent channel("c");
  LifetimeSource owner;
  Calls calls;
  channel.AddListener([&] { calls.push_back("victim"); }, owner.Token());
  channel.AddListener([&] {
    calls.push_back("killer");
    // This listener was added last and runs first, so the token ends in mid-raise. The token
    // therefore has to be checked just before each call, not once at the start.
    owner.End();
  });
  channel.Raise();
  EXPECT_EQ(calls, (Calls{"killer"}));
}

TEST(GameEventT, RecordPayloadIsTheRaisersOwnObject) {
  struct Record {
    int number = 0;
  };
  GameEventT<Record> channel("save");
  Record record;
  const Record* seen = nullptr;
  // Takes a non-const reference, so a listener can fill in the record and the raiser reads the
  // result afterwards.
  channel.AddListener([&](Record& r) {
    seen = &r;
    r.number = 5;
  });
  channel.Raise(record);
  EXPECT_EQ(seen, &record);
  EXPECT_EQ(record.number, 5);
}

TEST(GameEventT, RemoveByIdAndKeyCoverValueAndPlainLists) {
  FloatGameEvent channel("timer");
  Calls calls;
  int owner = 0;
  channel.AddListener([&](float) { calls.push_back("value"); }, &owner);
  channel.AddListener([&] { calls.push_back("plain"); }, &owner);
  const ListenerId scene = channel.AddSceneListener([&] { calls.push_back("scene"); });
  // One call by key clears the owner's value listener and its plain one; the scene listener, added
  // without an owner, stays.
  channel.RemoveListener(&owner);
  channel.Raise(1.5f);
  EXPECT_EQ(calls, (Calls{"scene"}));
  // By id, RemoveListener reaches scene listeners too.
  channel.RemoveListener(scene);
  channel.Raise(1.5f);
  EXPECT_EQ(calls, (Calls{"scene"}));
}

}  // namespace
}  // namespace engine
