#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/localization/text_case.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game_ui/in_game_level_info_ui.h"
#include "screens/achievements_page.h"
#include "screens/game_ui_widgets.h"
#include "screens/play_as_window.h"
#include "shell/quote_list.h"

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

// A face button's caption is drawn into its picture, below the glyph: in the caption's band of
// the picture at design size, the bright ink must keep half its height clear of either side, as
// a text button's label does. A caption too wide for the face is cut at the edges, so its ink
// reaches them.
std::string FaceCaptionFault(const engine::Image& face) {
  const int w = face.Width(), h = face.Height();
  constexpr int kBrightInk = 400;  // the sum of r, g and b: the caption, not the panel or border
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = static_cast<int>(h * 0.70f); y < static_cast<int>(h * 0.92f); ++y) {
    for (int x = 0; x < w; ++x) {
      const engine::Rgba8 p = face.At(x, y);
      if (p.a < 128 || p.r + p.g + p.b < kBrightInk) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return "no caption";
  const int margin = (bottom - top + 1) / 2;
  if (left < margin || right >= w - margin) {
    std::ostringstream out;
    out << "caption ink spans " << left << ".." << right << " of " << w << ", margin " << margin;
    return out.str();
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

  // Every face button of the world (a button whose caption is part of its picture), hidden ones
  // too; returns how many there are.
  static int ExpectFaceCaptionsFit(const std::string& locale) {
    int faces = 0;
    for (engine::Button* button : EveryInWorld<engine::Button>()) {
      const auto* image = button->GetComponent<engine::UIImage>();
      if (!image || !image->sprite || !image->sprite->texture ||
          button->gameObject()->GetComponentInChildren<engine::UIText>(true)) {
        continue;
      }
      ++faces;
      EXPECT_EQ(FaceCaptionFault(image->sprite->texture->image()), "")
          << locale << ": " << PathOf(button->gameObject());
    }
    return faces;
  }

  // Every label of the world, hidden ones too; returns how many there are.
  int ExpectAllFit(const std::string& locale) {
    int labels = 0;
    for (engine::UIText* label : EveryInWorld<engine::UIText>()) {
      ExpectFits(*label, locale);
      ++labels;
    }
    return labels;
  }

  // Runs `check` on the Start screen at small and wide window sizes, in every language.
  void OnStartInEveryLanguage(const std::function<void(const std::string& locale)>& check) {
    InEveryLanguage(
        [this](const std::string& locale) { return LaunchToStart(Start::ReturningPlayer, locale); },
        check);
  }

  // Runs `check` once `reach` got there, at small and wide window sizes, in every language.
  void InEveryLanguage(const std::function<bool(const std::string& locale)>& reach,
                       const std::function<void(const std::string& locale)>& check) {
    const std::pair<int, int> sizes[] = {{360, 640}, {540, 960}, {1280, 720}};
    for (const auto& [width, height] : sizes) {
      for (const std::string& locale : Locales()) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        screenWidth = width;
        screenHeight = height;
        engine::LocalizationSettings::Reset();
        ASSERT_TRUE(reach(locale)) << locale;
        check(locale);
      }
    }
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
    for (engine::UIText* label : EveryInWorld<engine::UIText>()) {
      const engine::GameObject* parent = label->gameObject()->parent();
      if (parent && parent->name() == objectName) return label;
    }
    return nullptr;
  }
};

// Every text of the Game screen (windows not yet open included, the captions drawn into the
// face buttons too), the play-as window, the
// achievements page, every piece name in the name strip and every set's longest header, in every
// language.
TEST_F(TextsFitTest, EveryLocalizedTextFitsItsLabel) {
  const std::vector<std::string> locales = Locales();
  ASSERT_EQ(locales.size(), 3u);
  // Text is measured at the pixel size it is drawn, so small windows round differently.
  const std::pair<int, int> sizes[] = {{360, 640}, {540, 960}, {1080, 1920}};
  for (const auto& [width, height] : sizes) {
    for (const std::string& locale : locales) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      screenWidth = width;
      screenHeight = height;
      engine::LocalizationSettings::Reset();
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
      // Undo, Hint and Menu; White, Black and Random.
      EXPECT_EQ(ExpectFaceCaptionsFit(locale), 6) << locale;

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
    }
  }
}

// Every text of the Start screen, its windows (the language window with its buttons filled in)
// and a puzzle list included, in every language and in a landscape window too.
TEST_F(TextsFitTest, EveryStartScreenTextFitsItsLabel) {
  OnStartInEveryLanguage([this](const std::string& locale) {
    ASSERT_TRUE(MakeTheStartScreensLaterParts());
    ASSERT_TRUE(TapWhenShown("Back"));
    runtime->Seconds(1);
    ASSERT_TRUE(TapWhenShown("IntermediateCard"));
    runtime->Seconds(1);
    const int labels = ExpectAllFit(locale);
    EXPECT_GE(labels, 60) << locale;
  });
}

// Every quote the intro can show, in the intro's own label while it loads, in every language.
TEST_F(TextsFitTest, EveryQuoteFitsTheIntro) {
  const QuoteList quotes = LoadQuoteList(kContent / "quotes.json");
  const auto toIntro = [this](const std::string& locale) {
    Boot(std::nullopt, Start::ReturningPlayer, locale);
    return RunUntil([] { return ShownObject("Quote") != nullptr; }, 5);
  };
  InEveryLanguage(toIntro, [&quotes, this](const std::string& locale) {
    auto* label = ShownObject("Quote")->GetComponent<engine::UIText>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(quotes.keys.size(), 24u);
    for (const std::string& key : quotes.keys) {
      label->text = engine::LocalizationSettings::GetLocalizedString(quotes.table, key);
      ExpectFits(*label, locale);
    }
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

}  // namespace
}  // namespace lastpiece::testing
