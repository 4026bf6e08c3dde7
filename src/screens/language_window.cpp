/*
 * Builds the language window: a modal panel with a column for the language buttons and a close
 * button below it. The buttons themselves are not created here; the selection component receives
 * the library, the column's transform and a template from which to make them. The template's
 * builder wires each button's pairs of backgrounds and marks, its two flags and its title to the
 * button's own component. All of this is set while the modal is still inactive, so it is in place
 * when the window is first opened.
 */
#include "screens/language_window.h"

#include <memory>
#include <string>

#include "audio/click_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/gfx/shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "screens/game_content.h"
#include "shell/language_button_ui.h"
#include "shell/select_language_ui.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPanelSize{900, 1000};
constexpr Vec2 kButtonSize{760, 150};
constexpr float kButtonSpacing = 30;
constexpr float kListTop = 300;  // from the panel's centre
constexpr Vec2 kFlagSize{96, 64};
// Positions in a button are measured from its centre, which spans -380 to 380. The first flag is
// centred at -300 and the second at -300 + 96 + 14 = -190, ending at -142. The title box runs from
// 45 - 165 = -120 to 210, and the mark starts at 278, so a wider flag or title means moving its
// neighbours.
constexpr float kFlagX = -300;
constexpr float kFlagGap = 14;
constexpr Vec2 kTitleBox{330, 100};
constexpr float kTitleX = 45;  // starts right of the second flag
constexpr int kMarkPx = 64;
constexpr float kMarkX = 310;
constexpr Vec2 kCloseSize{680, 120};
constexpr float kCloseY = -380;

engine::SpritePtr MarkSprite(const std::string& name, bool selected) {
  return SpriteOf(name, {kMarkPx, kMarkPx}, [selected](float scale) {
    const int px = static_cast<int>(kMarkPx * scale);
    engine::Image image(px, px);
    const float half = static_cast<float>(px) / 2;
    if (selected) {
      engine::FillCircle(image, {half, half}, half - 2 * scale, ui_look::kAccentBorder);
      engine::DrawCheckMark(image, {.centre = {half, half}, .size = half, .strokeWidth = 6 * scale},
                            ui_look::kPanel);
    } else {
      engine::DrawRing(image, {half, half}, half - 2 * scale, 4 * scale, ui_look::kMutedInk);
    }
    return image;
  });
}

// The name serves both the object and its sprite, so the two looks need different names.
// Stretching afterwards ties the picture to the button's rectangle instead of the fixed size it
// was added with.
GameObject* AddBackground(GameObject* parent, const char* name, bool selected) {
  const engine::PanelStyle style{
      .cornerRadius = 30,
      .fill = selected ? ui_look::kAccent : ui_look::kButton,
      .borderWidth = 3,
      .border = selected ? ui_look::kAccentBorder : ui_look::kButtonBorder};
  GameObject* go = AddPicture(parent, name, PanelSprite(name, kButtonSize, style), kButtonSize, {})
                       ->gameObject();
  Stretch(go);
  return go;
}

// A hidden language button; SetConfig fills in its title and flags.
std::shared_ptr<engine::Template> ButtonTemplate() {
  // Both marks are made once here and captured by value, because the builder below can run after
  // this function has returned.
  engine::SpritePtr selectedMark = MarkSprite("Language selected", true);
  engine::SpritePtr unselectedMark = MarkSprite("Language not selected", false);
  return std::make_shared<engine::Template>("LanguageButton", [selectedMark, unselectedMark] {
    GameObject* go = GameObject::Create("LanguageButton", nullptr, false);
    Place(go, {0, 1}, kButtonSize);
    go->AddComponent<engine::UIImage>()->color = engine::Color{0, 0, 0, 0};  // catches the tap
    go->AddComponent<engine::Button>();
    go->AddComponent<ClickSound>()->_sound = ui_look::kClickSound;
    auto* ui = go->AddComponent<LanguageButtonUI>();
    // The backgrounds are added before the flags, title and mark, so that these are drawn on top
    // of them. Both lie over the same area, and the button's component holds both so that it can
    // show the one that fits.
    ui->_buttonSelectedBackground = AddBackground(go, "SelectedBackground", true);
    ui->_buttonUnselectedBackground = AddBackground(go, "UnselectedBackground", false);
    // The flags start without a sprite, since the template does not know which language a copy
    // will stand for.
    ui->_flagImage01 = AddPicture(go, "Flag01", nullptr, kFlagSize, {kFlagX, 0});
    ui->_flagImage02 =
        AddPicture(go, "Flag02", nullptr, kFlagSize, {kFlagX + kFlagSize.x + kFlagGap, 0});
    engine::UIText* title =
        AddLabel(go, "Title", std::string(), ui_look::kButtonTextSize, ui_look::kInk, kTitleBox,
                 {kTitleX, 0}, engine::Alignment::MiddleLeft);
    title->bold = true;
    // Lets a tap on the text through to the button's transparent image.
    title->raycastTarget = false;
    ui->_languageText = title;
    // The two marks share one position, so switching between them does not shift the row.
    ui->_sectedIcon =
        AddPicture(go, "Selected", selectedMark, {kMarkPx, kMarkPx}, {kMarkX, 0})->gameObject();
    ui->_notSectedIcon =
        AddPicture(go, "NotSelected", unselectedMark, {kMarkPx, kMarkPx}, {kMarkX, 0})
            ->gameObject();
    return go;
  });
}

// The height counts a gap after every button and then takes the last one off: three languages give
// 3 * 180 - 30 = 510. The pivot is at the top edge, so the list keeps its top at 300 and grows
// downwards; three buttons end at -210, above the close button's top edge at -320.
GameObject* BuildList(GameObject* panel, std::size_t count) {
  GameObject* list = GameObject::Create("Languages", panel);
  const float height =
      static_cast<float>(count) * (kButtonSize.y + kButtonSpacing) - kButtonSpacing;
  Place(list, {0.5f, 0.5f}, {kButtonSize.x, height}, {0, kListTop}, {0.5f, 1});
  auto* column = list->AddComponent<engine::GridLayout>();
  column->cellSize = kButtonSize;
  column->spacing = {0, kButtonSpacing};
  column->constraint = engine::GridLayout::Constraint::FixedColumnCount;
  column->constraintCount = 1;
  return list;
}

}  // namespace

LanguageWindow BuildLanguageWindow(engine::GameObject* parent, const LocaleLibrarySO* library) {
  // A library passed in wins over the content's. The result can still be null, which is why the
  // count below falls back to zero.
  if (!library) library = LoadGameContent().localeLibrary;
  LanguageWindow w;
  w.modal = BuildModalWindow(parent, "LanguageWindow", kPanelSize, UiText("Language"),
                             &Shared(keys::closeAllOpenWindowsEvent));
  GameObject* list = BuildList(w.modal.panel, library ? library->languageConfigs.size() : 0);
  w.select = w.modal.root->AddComponent<SelectLanguageUI>();
  w.select->_localeLibrary = library;
  w.select->_contentTransform = &list->transform();
  w.select->_languageButtonTemplate = ButtonTemplate();
  // The listener outlives this call, so it captures the window's pointer and not the local struct
  // that is returned.
  GameWindowController* window = w.modal.window;
  AddTextButton(w.modal.panel, "Close", UiText("Close"), kCloseSize, {0, kCloseY},
                ButtonKind::Primary)
      ->onClick.AddListener([window] { window->Close(); });
  return w;
}

}  // namespace lastpiece
