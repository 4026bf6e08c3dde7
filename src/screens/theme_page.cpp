/*
 * Builds the contents of the board-theme page as UI objects and wires them to shared game data and
 * events. BuildThemePage lays out a title and a two-column grid, then gives SelectBoardUI a
 * template whose factory runs BuildEntry, so building the page makes no entry by itself. The
 * entries and the theme manager hold the same run-time game data and the same two events, for
 * choosing a theme and for refreshing the UI, which is how they are connected. The sprites are
 * made once per template and handed to each entry it builds.
 */
#include "screens/theme_page.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/gfx/image.h"
#include "engine/gfx/shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "progress/chess_board_button_ui.h"
#include "progress/chess_board_theme_manager.h"
#include "progress/select_board_ui.h"
#include "puzzle/run_time_game_data.h"
#include "screens/game_content.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

// Canvas units at the 1080x1920 reference: two columns of entries under the title.
constexpr Vec2 kTitleSize{960, 110};
// The title is 110 high, so a centre 70 below the top edge covers 15 to 125 and leaves 25 units
// before the list starts at 150.
constexpr float kTitleCentreFromTop = 70;
constexpr float kTitleTextSize = 60;
constexpr float kListTop = 150;
// Two columns take 2 * 470 + 30 = 970 units of the 1080 reference width. A row step is 440 + 28 =
// 468.
constexpr Vec2 kEntrySize{470, 440};
constexpr Vec2 kEntrySpacing{30, 28};
constexpr float kEntryRadius = 36;
constexpr float kPictureSize = 300;
// Offsets are from the entry's centre, with y pointing up. The picture spans -110 to 190 and the
// name -200 to -130, so 20 units stay free between them; changing one size means checking the
// other.
constexpr float kPictureCentreY = 40;
constexpr Vec2 kNameSize{430, 70};
constexpr float kNameCentreY = -165;
constexpr float kNameTextSize = 42;
constexpr float kMarkSize = 56;
// Half of the 56-unit mark is 28, so a centre 38 in from the corner leaves 10 units to both edges.
constexpr Vec2 kMarkFromTopRight{-38, -38};

// The painter works in pixels, so every measure follows the scale: at 1.5 the image is 84 px wide,
// the radius 41 and the stroke 6. The radius stops one pixel short of the image's half so that the
// outer edge is not cut off.
engine::SpritePtr RingMark() {
  return SpriteOf("Theme not selected", {kMarkSize, kMarkSize}, [](float scale) {
    const int px = static_cast<int>(std::lround(kMarkSize * scale));
    engine::Image image(px, px);
    engine::DrawRing(image, {px / 2.0f, px / 2.0f}, px / 2.0f - 1, 4 * scale, ui_look::kMutedInk);
    return image;
  });
}

// The disc has to be painted before the tick, or it would cover it. The tick's measures derive
// from the pixel size, so its proportions to the disc hold at any scale.
engine::SpritePtr CheckMark() {
  return SpriteOf("Theme selected", {kMarkSize, kMarkSize}, [](float scale) {
    const int px = static_cast<int>(std::lround(kMarkSize * scale));
    engine::Image image(px, px);
    engine::FillCircle(image, {px / 2.0f, px / 2.0f}, px / 2.0f - 1, ui_look::kAccentBorder);
    engine::DrawCheckMark(image, {{px / 2.0f, px / 2.0f}, px * 0.55f, px * 0.12f}, ui_look::kPanel);
    return image;
  });
}

// A picture of its own object, which lets the pointer through to the entry.
GameObject* AddPictureObject(GameObject* parent, const std::string& name,
                             engine::SpritePtr sprite) {
  GameObject* go = GameObject::Create(name, parent);
  AddPicture(go, std::move(sprite));
  return go;
}

// One set of pictures that EntryTemplate prepares and its factory passes to every entry, so an
// entry does not paint its own.
struct EntryPictures {
  engine::SpritePtr unselected, selected, ring, check;
};

// Builds one entry without a parent; whoever instantiates the template decides where it goes. Both
// backgrounds and both marks are created for each entry and handed to ChessBoardButtonUI in pairs.
// The two marks occupy the same corner rectangle.
GameObject* BuildEntry(const GameContent& content, const EntryPictures& pictures) {
  GameObject* root = GameObject::Create("ThemeEntry");
  root->AddComponent<engine::RectTransform>()->SetSizeDelta(kEntrySize);
  // Clear, but the whole entry takes the tap.
  root->AddComponent<engine::UIImage>()->color = engine::Color(0, 0, 0, 0);
  root->AddComponent<engine::Button>();
  auto* entry = root->AddComponent<ChessBoardButtonUI>();
  entry->_chessBoardThemeLibrary = content.themes.library;
  entry->_runTimeGameData = content.runTimeGameData;
  entry->_buttonUnselectedBackground = AddPictureObject(root, "Unselected", pictures.unselected);
  Stretch(entry->_buttonUnselectedBackground);
  entry->_buttonSelectedBackground = AddPictureObject(root, "Selected", pictures.selected);
  Stretch(entry->_buttonSelectedBackground);
  GameObject* icon = AddPictureObject(root, "Board", nullptr);
  Place(icon, {0.5f, 0.5f}, {kPictureSize, kPictureSize}, {0, kPictureCentreY});
  entry->_boardThemeIcon = icon->GetComponent<engine::UIImage>();
  entry->_boardThemeIcon->preserveAspect = true;
  entry->_boardThemeNameText =
      AddLabel(root, "Name", "", kNameTextSize, ui_look::kInk, kNameSize, {0, kNameCentreY});
  // The name box is 70 high for text of size 42, which leaves no room for a second line.
  entry->_boardThemeNameText->wordWrap = false;
  entry->_notSectedIcon = AddPictureObject(root, "NotSelectedMark", pictures.ring);
  Place(entry->_notSectedIcon, {1, 1}, {kMarkSize, kMarkSize}, kMarkFromTopRight);
  entry->_sectedIcon = AddPictureObject(root, "SelectedMark", pictures.check);
  Place(entry->_sectedIcon, {1, 1}, {kMarkSize, kMarkSize}, kMarkFromTopRight);
  // The entry keeps the addresses of the shared events, not copies, so a listener registered
  // elsewhere on the same event hears what is raised here.
  entry->_updateUIEvent = &Shared(keys::updateUIEvent);
  entry->_setCurrentChessBoardThemeEvent = &Shared(keys::setCurrentChessBoardThemeEvent);
  return root;
}

std::shared_ptr<const engine::Template> EntryTemplate(const GameContent& content) {
  EntryPictures pictures{PanelSprite("Theme entry", kEntrySize,
                                     {.cornerRadius = kEntryRadius,
                                      .fill = ui_look::kPanel,
                                      .borderWidth = 3,
                                      .border = ui_look::kPanelBorder}),
                         PanelSprite("Theme entry selected", kEntrySize,
                                     {.cornerRadius = kEntryRadius,
                                      .fill = ui_look::kChosenPanel,
                                      .borderWidth = 8,
                                      .border = ui_look::kAccentBorder}),
                         RingMark(), CheckMark()};
  // The factory runs later than this function and keeps only a pointer to the content, so the
  // content must outlive the template. The pictures are captured by value because the local
  // variable is gone by then.
  const GameContent* shown = &content;
  return std::make_shared<engine::Template>(
      "ThemeEntry", [shown, pictures] { return BuildEntry(*shown, pictures); });
}

void BuildThemeManager(GameObject* page, const GameContent& content) {
  // The object is created inactive so that the manager's start-up callbacks do not run with unset
  // fields. Activation must stay the last step, after every event and the game data are assigned.
  auto* go = GameObject::Create("ChessBoardThemeManager", page, false);
  auto* manager = go->AddComponent<ChessBoardThemeManager>();
  manager->_runTimeGameData = content.runTimeGameData;
  manager->_setCurrentChessBoardThemeEvent = &Shared(keys::setCurrentChessBoardThemeEvent);
  manager->_saveGameSettingsEvent = &Shared(keys::saveGameSettingsEvent);
  manager->_saveGameDataEvent = &Shared(keys::saveGameDataEvent);
  manager->_updateUIEvent = &Shared(keys::updateUIEvent);
  manager->deleteSavedGamesEvent = &Shared(keys::deleteSavedGamesEvent);
  go->SetActive(true);
}

}  // namespace

// The list object is made before SelectBoardUI is wired, because that component needs its
// transform. The content is held by reference, and the entry template goes on using it after this
// function returns.
void BuildThemePage(GameObject* page) {
  const GameContent& content = LoadGameContent();
  engine::UIText* title = AddLabel(page, "ThemePageTitle", ScreenText::Entry("ThemePage", "Title"),
                                   kTitleTextSize, ui_look::kInk, kTitleSize);
  title->bold = true;
  Place(title->gameObject(), {0.5f, 1}, kTitleSize, {0, -kTitleCentreFromTop});

  GameObject* list = GameObject::Create("ThemeList", page);
  auto* rect = list->AddComponent<engine::RectTransform>();
  // The anchors stretch the list over the page and the pivot sits at the top centre. Taking 150
  // off the height and moving the top down by the same 150 keeps the bottom edge on the page's
  // bottom: a page 1920 high gives a list 1770 high. The two values must change together.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, -kListTop});
  rect->SetAnchoredPosition({0, -kListTop});
  auto* grid = list->AddComponent<engine::GridLayout>();
  grid->cellSize = kEntrySize;
  grid->spacing = kEntrySpacing;
  // The column count is fixed, so rows grow downwards from the top: five entries make rows of two,
  // two and one.
  grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = engine::Alignment::UpperCenter;

  auto* select = page->AddComponent<SelectBoardUI>();
  select->_chessBoardThemeLibrary = content.themes.library;
  select->_contentTransform = &list->transform();
  select->_entryTemplate = EntryTemplate(content);
  BuildThemeManager(page, content);
}

}  // namespace lastpiece
