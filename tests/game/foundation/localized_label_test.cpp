/*
 * Checks that a label component writes its translated string into the text beside it on waking,
 * rewrites it at each language change, and stops once its object is destroyed.
 */
#include "foundation/localized_label.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {
namespace {

TEST(LocalizedLabelTest, FollowsTheSelectedLanguageUntilItIsDestroyed) {
  engine::HeadlessRuntime runtime;
  // The settings are static, so a selection left by an earlier test is cleared before the content
  // is loaded.
  engine::LocalizationSettings::Reset();
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("en"));
  auto* go = engine::GameObject::Create("Title", nullptr, false);
  auto* text = go->AddComponent<engine::UIText>();
  go->AddComponent<LocalizedLabel>()->Follow(engine::LocalizedString("Statistics", "Title"));
  // The label is told what to follow while inactive; activation then fills in the text without a
  // language change.
  go->SetActive(true);
  EXPECT_EQ(text->text, "Statistics");
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("pt"));
  EXPECT_EQ(text->text, "Estatísticas");
  engine::Destroy(go);
  // Destruction is carried out at the end of the frame, so the frame must run before the next
  // language change.
  runtime.Frame();
  // A label that is gone is not written to (the sanitizer build would see it), nor one that
  // never woke.
  auto* asleep = engine::GameObject::Create("Asleep", nullptr, false);
  asleep->AddComponent<engine::UIText>();
  asleep->AddComponent<LocalizedLabel>()->Follow(engine::LocalizedString("Statistics", "Title"));
  engine::Destroy(asleep);
  runtime.Frame();
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("es"));
  engine::LocalizationSettings::Reset();
}

}  // namespace
}  // namespace lastpiece
