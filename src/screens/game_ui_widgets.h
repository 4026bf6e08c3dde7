#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "engine/core/math.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/image.h"
#include "engine/gfx/shapes.h"
#include "engine/render2d/sprite.h"
#include "engine/ui/alignment.h"

namespace engine {
class Button;
class GameEvent;
class GameObject;
class RectTransform;
class Slider;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

class GameWindowController;

// The look shared by the in-game and puzzle-launch windows: a calm dark palette at the
// 1080x1920 reference, rounded panels and large buttons. Every text colour keeps at least 4.5:1
// against the colour it is drawn on, a locked button's too.
namespace ui_look {
inline const engine::Color kInk = engine::Color::FromRgb8(0xEE, 0xEA, 0xDF);
inline const engine::Color kMutedInk = engine::Color::FromRgb8(0xA7, 0xB0, 0xC0);
inline const engine::Color kPanel = engine::Color::FromRgb8(0x26, 0x2E, 0x3D);
inline const engine::Color kPanelBorder = engine::Color::FromRgb8(0x3C, 0x48, 0x5D);
inline const engine::Color kButton = engine::Color::FromRgb8(0x33, 0x3E, 0x53);
inline const engine::Color kButtonBorder = engine::Color::FromRgb8(0x4A, 0x58, 0x71);
// The chosen entry of a list, a board theme's.
inline const engine::Color kChosenPanel = engine::Color::FromRgb8(0x2D, 0x3A, 0x4A);
inline const engine::Color kAccent = engine::Color::FromRgb8(0x18, 0x62, 0x57);
inline const engine::Color kAccentBorder = engine::Color::FromRgb8(0x5C, 0xC4, 0xB2);
inline const engine::Color kDim = {0.03f, 0.04f, 0.07f, 0.62f};
// The screens' background, and the bars beside it in a window of another shape.
inline const engine::Color kBackground = engine::Color::FromRgb8(0x1C, 0x22, 0x2E);
inline const engine::Color kLetterbox = engine::Color::FromRgb8(0x12, 0x16, 0x1E);
// The countdown on the background, and its colour once time runs short.
inline const engine::Color kTimerInk = engine::Color::FromRgb8(0xE8, 0xE4, 0xD8);
inline const engine::Color kLowTimeInk = engine::Color::FromRgb8(0xFF, 0x6B, 0x5E);
// The points on the level-completed panel.
inline const engine::Color kNumberInk = engine::Color::FromRgb8(0xF4, 0xC9, 0x5D);
// A lit star: a solved puzzle, a chosen rating.
inline const engine::Color kLitStar = engine::Color::FromRgb8(0xF2, 0xC1, 0x4E);
// A locked button dims as a whole but stays opaque, so it still reads as a button.
inline const engine::Color kDisabledTint = {0.8f, 0.8f, 0.8f, 1};
// What every button plays when clicked.
constexpr SoundLibrary::Sound kClickSound = SoundLibrary::Sound::AppButtonQuickClick;
constexpr float kTitleSize = 64;
constexpr float kBodySize = 40;
constexpr float kButtonTextSize = 44;
}  // namespace ui_look

// The game font for pictures drawn at build time. Throws ContentError when it cannot be opened.
engine::FontLibrary OpenUiFont();
// The font the chess pieces are drawn from; throws ContentError as OpenUiFont does.
engine::FontLibrary OpenPieceFont();

// A text for the screen: fixed, or an entry of a string table, which the label, button or
// picture showing it follows into every language chosen later.
class ScreenText {
 public:
  ScreenText(std::string fixed) : text_(std::move(fixed)) {}
  ScreenText(const char* fixed) : text_(fixed) {}
  static ScreenText Entry(std::string_view table, std::string_view key);

  // The text in the selected language (a fixed text as it is).
  std::string Current() const;
  bool FollowsLanguage() const { return !key_.empty(); }
  operator std::string() const { return Current(); }

 private:
  ScreenText() = default;
  std::string text_;
  std::string table_;
  std::string key_;
};

// An entry of the "UI" string table.
ScreenText UiText(std::string_view key);

// A RectTransform anchored at one point of the parent: `anchor` and `pivot` as fractions,
// `position` from the anchor in canvas units.
engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position = {}, engine::Vec2 pivot = {0.5f, 0.5f});
// A RectTransform covering the whole parent.
engine::RectTransform* Stretch(engine::GameObject* go);

// A rounded panel picture of size (canvas units) times scale pixels, its corners and border
// scaled alike.
engine::Image PanelImage(engine::Vec2 size, const engine::PanelStyle& style, float scale = 1);
engine::SpritePtr SpriteOf(const std::string& name, engine::Image image);
// A sprite of `designSize` canvas units whose pixels `render` makes for the scale it is shown
// at (made again when the window's size changes).
engine::SpritePtr SpriteOf(const std::string& name, engine::Vec2 designSize,
                           std::function<engine::Image(float scale)> render);
// A line of text in the game font at sizePx times the scale (empty without the font).
std::function<engine::Image(float scale)> TextPicture(std::string text, int sizePx,
                                                      engine::Color color);
// A five-pointed star filling a square picture of px pixels.
engine::Image StarImage(int px, engine::Color color);
// A panel sprite made at the size it is shown at.
engine::SpritePtr PanelSprite(const std::string& name, engine::Vec2 size,
                              const engine::PanelStyle& style);

// A picture on `go` that lets the pointer through to what lies under it.
engine::UIImage* AddPicture(engine::GameObject* go, engine::SpritePtr sprite);
// The same on a new child `name` of `parent`, centred at `position`.
engine::UIImage* AddPicture(engine::GameObject* parent, const std::string& name,
                            engine::SpritePtr sprite, engine::Vec2 size, engine::Vec2 position);

// A label; an entry's text follows the language.
engine::UIText* AddLabel(engine::GameObject* parent, const std::string& name,
                         const ScreenText& text, float fontSize, engine::Color color,
                         engine::Vec2 size, engine::Vec2 position = {},
                         engine::Alignment alignment = engine::Alignment::MiddleCenter);

enum class ButtonKind { Primary, Secondary };

// A panel button with a centred label. Its panel is the button's graphic and shows the state; a
// click plays kClickSound (its ClickSound may choose another).
engine::Button* AddTextButton(engine::GameObject* parent, const std::string& name,
                              const ScreenText& text, engine::Vec2 size, engine::Vec2 position,
                              ButtonKind kind = ButtonKind::Secondary);

// A button whose whole face (panel, glyph and caption) is one picture, so that a locked button
// fades as a whole. `glyph` (made for a scale) is drawn centred in the upper part; the caption
// sits below it; the face is drawn again when the caption's language changes. A click plays
// kClickSound.
engine::Button* AddFaceButton(engine::GameObject* parent, const std::string& name,
                              std::function<engine::Image(float scale)> glyph,
                              const ScreenText& caption, engine::Vec2 size, engine::Vec2 position);

// A volume row: its caption on the left, a slider track on the right whose fill and knob show
// the value, bound to the audio manager's channel through an AudioSliderUIController.
engine::Slider* AddVolumeSlider(engine::GameObject* parent, const std::string& name,
                                const ScreenText& caption, AudioManager::AudioChannel channel,
                                engine::Vec2 size, engine::Vec2 position);

// A modal window: a full-screen dim that catches the pointer, a centred panel with a title, a
// window controller (back key closes it; close-all too when given) and a short fade and scale
// when it opens and closes. Built inactive.
struct ModalWindow {
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
  GameWindowController* window = nullptr;
};
ModalWindow BuildModalWindow(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 panelSize, const ScreenText& title,
                             engine::GameEvent* closeAllOpenWindowsEvent);

}  // namespace lastpiece
