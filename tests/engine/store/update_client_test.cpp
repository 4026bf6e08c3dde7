/*
 * Checks the desktop update client and the factory that can replace it. A request returns an
 * operation object at once, and a later frame fills it in, so the tests hold on to the object and
 * read it again after stepping the runtime.
 */
#include "engine/store/update_client.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

TEST(UpdateClientTest, TheDesktopStoreHasNoUpdateAndSaysSoInTheNextFrame) {
  HeadlessRuntime runtime;
  std::shared_ptr<UpdateClient> client = UpdateClient::Create();
  ASSERT_TRUE(client);
  std::shared_ptr<AppUpdateOperation> request = client->RequestAppUpdateInfo();
  ASSERT_TRUE(request);
  // Not done until a frame has run, even though the desktop has nothing to look up.
  EXPECT_FALSE(request->isDone);
  runtime.Frame();
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(request->info.availability, static_cast<int>(UpdateAvailability::UpdateNotAvailable));
  EXPECT_FALSE(client->IsUpdateTypeAllowed(request->info,
                                           AppUpdateOptions::ImmediateAppUpdateOptions(false)));
  // An update asked for anyway ends at once: the app goes on running.
  EXPECT_TRUE(client->StartUpdate(request->info, {})->isDone);
}

TEST(UpdateClientTest, AFactoryServesTestsAScriptedStoreAndAnEmptyOneRestoresTheDesktop) {
  HeadlessRuntime runtime;
  auto scripted = std::make_shared<ScriptedUpdateClient>();
  UpdateClient::SetFactory([scripted] { return scripted; });
  // Compares pointers: the factory's own instance must come back, not a copy.
  EXPECT_EQ(UpdateClient::Create(), scripted);
  UpdateClient::SetFactory({});
  // The cast gives null for another client type, so this proves the scripted one is gone.
  EXPECT_TRUE(std::dynamic_pointer_cast<DesktopUpdateClient>(UpdateClient::Create()));
}

}  // namespace
}  // namespace engine
