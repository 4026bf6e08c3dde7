#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/localization/text_case.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game_ui/in_game_level_info_ui.h"
#include "screens/achievements_page.h"
#include "screens/game_ui_widgets.h"
#include "screens/play_as_window.h"

namespace lastpiece::testing {
namespace {

// A label laid out with the real font at its real size: a button's label or one a line high must
// not wrap,
// no line may be wider than the box, the lines must fit its height, and a button's text keeps a
// margin of half its size to the button's edges.
std::string FitFault(const engine::UIText& label) {
  const engine::Rect box = label.rectTransform()->rect();
  const std::vector<engine::TextLine>& lines = label.Lines();
  const float lineHeight = label.lineHeight();
  const bool onButton = label.gameObject()->parent() &&
                        label.gameObject()->parent()->GetComponent<engine::Button>() != nullptr;
  const float margin = onButton ? label.fontSize / 2 : 0;
  constexpr float kSlack = 0.5f;  // rounding of the measure
  const bool oneLine = onButton || box.height < 2 * lineHeight;
  if (oneLine && lines.size() > 1) return "wraps in a one-line label";
  for (const engine::TextLine& line : lines) {
    if (line.width > box.width - 2 * margin + kSlack) {
      std::ostringstream out;
      out << "\"" << line.text << "\" is " << line.width << " wide in " << box.width
          << (onButton ? " (a button, with margins)" : "");
      return out.str();
    }
  }
  if (static_cast<float>(lines.size()) * lineHeight > box.height + kSlack) {
    return std::to_string(lines.size()) + " lines overflow the box";
  }
  return "";
}

std::string PathOf(const engine::GameObject* go) {
  return go->parent() ? PathOf(go->parent()) + "/" + go->name() : go->name();
}

class TextsFitTest : public E2eTest {
 protected:
  void TearDown() override { engine::LocalizationSettings::Reset(); }

  void ExpectFits(engine::UIText& label, const std::string& locale) {
    if (label.text.empty()) return;
    const std::string fault = FitFault(label);
    EXPECT_EQ(fault, "") << locale << ": " << PathOf(label.gameObject()) << " \"" << label.text
                         << "\"";
  }

  // Every label of the world, hidden ones too; returns how many there are.
  int ExpectAllFit(const std::string& locale) {
    int labels = 0;
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      for (engine::UIText* label : root->GetComponentsInChildren<engine::UIText>(true)) {
        ExpectFits(*label, locale);
        ++labels;
      }
    }
    return labels;
  }

  // Runs `check` at each window size in every language, the next launch made at that size.
  // Text is measured at the pixel size it is drawn, so small windows round differently.
  void AtEverySizeInEveryLanguage(const std::vector<std::pair<int, int>>& sizes,
                                  const std::function<void(const std::string& locale)>& check) {
    const std::vector<std::string> locales = Locales();
    ASSERT_EQ(locales.size(), 3u);
    for (const auto& [width, height] : sizes) {
      for (const std::string& locale : locales) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        screenWidth = width;
        screenHeight = height;
        engine::LocalizationSettings::Reset();
        check(locale);
      }
    }
  }

  // Runs `check` on the Start screen at small and wide window sizes, in every language.
  void OnStartInEveryLanguage(const std::function<void(const std::string& locale)>& check) {
    AtEverySizeInEveryLanguage(
        {{360, 640}, {540, 960}, {1280, 720}}, [this, &check](const std::string& locale) {
          ASSERT_TRUE(LaunchToStart(Start::ReturningPlayer, locale)) << locale;
          check(locale);
        });
  }

  static std::vector<std::string> Locales() {
    std::vector<std::string> locales;
    LoadGameContent();
    for (const auto& locale : engine::LocalizationSettings::AvailableLocales()) {
      locales.push_back(locale.code);
    }
    engine::LocalizationSettings::Reset();
    return locales;
  }

  static engine::UIText* Label(const std::string& objectName) {
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      for (engine::UIText* label : root->GetComponentsInChildren<engine::UIText>(true)) {
        const engine::GameObject* parent = label->gameObject()->parent();
        if (parent && parent->name() == objectName) return label;
      }
    }
    return nullptr;
  }
};

// Every text of the Game screen (windows not yet open included), the play-as window, the
// achievements page, every piece name in the name strip and every set's longest header, in every
// language.
TEST_F(TextsFitTest, EveryLocalizedTextFitsItsLabel) {
  AtEverySizeInEveryLanguage(
      {{360, 640}, {540, 960}, {1080, 1920}}, [this](const std::string& locale) {
        ASSERT_TRUE(Launch({Difficult::Easy, 0}, Start::ReturningPlayer, locale)) << locale;
        ASSERT_EQ(engine::LocalizationSettings::SelectedLocale(), locale);
        auto* canvas = engine::GameObject::Create("PlayAsCanvas");
        canvas->AddComponent<engine::Canvas>();
        BuildPlayAsWindow(canvas);
        // The achievements page with the widest progress texts its counters can show.
        for (const auto& [counter, value] :
             {std::pair{keys::totalCoinsEarned, 4999}, std::pair{keys::totalPlaytimeMinutes, 299},
              std::pair{keys::totalPuzzlesSolved, 159}}) {
          Shared(counter).SetValue(value);
        }
        engine::GameObject* page = engine::GameObject::Create("AchievementsPage", canvas);
        Stretch(page)->SetSizeDelta({0, -400});
        BuildAchievementsPage(page);
        // The largest balance the sets can pay, beside the coin icon.
        Shared(keys::coinAmount).SetValue(12440);
        Shared(keys::updateUIEvent).Raise();
        runtime->Frame();

        const int labels = ExpectAllFit(locale);
        EXPECT_GE(labels, 25) << locale;

        engine::UIText* name = Label("PieceName");
        ASSERT_NE(name, nullptr);
        for (const char* piece : {"Pawn", "Knight", "Bishop", "Rook", "Queen", "King"}) {
          name->text = engine::LocalizationSettings::GetLocalizedString("Pieces", piece);
          ExpectFits(*name, locale);
        }

        const GameContent& content = LoadGameContent();
        auto* header = engine::FindObjectOfType<InGameLevelInfoUI>();
        ASSERT_NE(header, nullptr);
        for (LevelsSO* set : content.sets) {
          content.currentLevels->CopyFrom(*set);
          Shared(keys::currentLevelIndex).SetValue(static_cast<int>(set->puzzles.size()) - 1);
          header->UpdateUI();
          ExpectFits(*header->_levelText, locale);
        }
      });
}

// Every text of the Start screen, its windows and a puzzle list included, in every language and
// in a landscape window too.
TEST_F(TextsFitTest, EveryStartScreenTextFitsItsLabel) {
  OnStartInEveryLanguage([this](const std::string& locale) {
    ASSERT_TRUE(TapWhenShown("IntermediateCard"));
    runtime->Seconds(1);
    const int labels = ExpectAllFit(locale);
    EXPECT_GE(labels, 60) << locale;
  });
}

// The statistics window with its longest texts: every set complete, the last puzzle's number and
// times beyond a thousand minutes, in every language.
TEST_F(TextsFitTest, TheLongestStatisticsFitTheirLabels) {
  OnStartInEveryLanguage([this](const std::string& locale) {
    ASSERT_TRUE(TapWhenShown("Statistics"));
    runtime->Seconds(0.5f);
    for (auto key : {keys::totalPuzzlesSolvedEasy, keys::totalPuzzlesSolvedIntermediate,
                     keys::totalPuzzlesSolvedAdvanced, keys::totalPuzzlesSolvedExpert,
                     keys::totalOfPuzzlesSolvedWithoutHintsEasy,
                     keys::totalOfPuzzlesSolvedWithoutHintsIntermediate,
                     keys::totalOfPuzzlesSolvedWithoutHintsAdvanced,
                     keys::totalOfPuzzlesSolvedWithoutHintsExpert}) {
      Shared(key).SetValue(40);
    }
    Shared(keys::totalPuzzlesSolved).SetValue(160);
    Shared(keys::totalOfPuzzlesSolvedWithoutHints).SetValue(160);
    for (auto key :
         {keys::bestTimeEasy, keys::bestTimeIntermediate, keys::bestTimeAdvanced,
          keys::bestTimeExpert, keys::averageSolveTimeEasy, keys::averageSolveTimeIntermediate,
          keys::averageSolveTimeAdvanced, keys::averageSolveTimeExpert, keys::averageSolveTime}) {
      Shared(key).SetValue(59999.0f);  // 999:59
    }
    for (auto key : {keys::bestTimeLevelEasy, keys::bestTimeLevelIntermediate,
                     keys::bestTimeLevelAdvanced, keys::bestTimeLevelExpert}) {
      Shared(key).SetValue(39);
    }
    Shared(keys::updateUIEvent).Raise();
    engine::GameObject* window = ShownObject("StatisticsWindow");
    ASSERT_NE(window, nullptr);
    int labels = 0;
    for (engine::UIText* label : window->GetComponentsInChildren<engine::UIText>(true)) {
      ExpectFits(*label, locale);
      ++labels;
    }
    EXPECT_GE(labels, 43) << locale;
  });
}

// Every quote the intro can choose, in its label on the manager screen, in every language.
TEST_F(TextsFitTest, EveryQuoteFitsTheIntro) {
  AtEverySizeInEveryLanguage(
      {{360, 640}, {540, 960}, {1080, 1920}}, [this](const std::string& locale) {
        Boot(std::nullopt, Start::ReturningPlayer, locale);
        runtime->Frames(3);
        ASSERT_EQ(engine::LocalizationSettings::SelectedLocale(), locale);
        engine::GameObject* quote = ShownObject("Quote");
        ASSERT_NE(quote, nullptr);
        auto* label = quote->GetComponent<engine::UIText>();
        ASSERT_NE(label, nullptr);
        const QuoteList& quotes = LoadGameContent().quotes;
        ASSERT_FALSE(quotes.keys.empty());
        for (const std::string& key : quotes.keys) {
          label->text = engine::LocalizationSettings::GetLocalizedString(quotes.table, key);
          ExpectFits(*label, locale);
        }
      });
}

}  // namespace
}  // namespace lastpiece::testing
