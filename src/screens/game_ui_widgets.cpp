/*
 * Builds the widgets the game's windows share: panels, labels, buttons, volume rows and modal
 * windows. Each builder creates a game object, places it with Place or Stretch, and adds its
 * image, text and behaviour. Panels and button faces are handed over as functions of the scale, so
 * their pixels can be made again at another window size without rebuilding the widget. Text
 * arrives as a ScreenText; where it is a table entry, a FollowLocale component refreshes what was
 * built from it when the language changes.
 */
#include "screens/game_ui_widgets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "audio/click_sound.h"
#include "board/chess_piece_picture.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/shapes.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/window_animation.h"
#include "puzzle/content_error.h"
#include "shell/audio_slider_ui_controller.h"
#include "shell/follow_locale.h"

namespace lastpiece {
namespace {

constexpr float kPanelRadius = 44;
constexpr float kButtonRadius = 30;
constexpr float kWindowFadeSeconds = 0.18f;
constexpr float kWindowClosedScale = 0.92f;
constexpr float kTitleHeight = 120;
// Gap between the panel's top edge and the title box, in canvas units.
constexpr float kTitleTop = 56;

// Rounds each side to the nearest whole pixel instead of cutting it off: 100.6 x 50.2 becomes 101
// x 50.
engine::PixelRect Whole(engine::Vec2 size) {
  return {0, 0, static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

// Leaves raycastTarget at its default, so a caller whose image must not take the pointer turns it
// off itself. A null sprite is passed where only the image's colour matters.
engine::UIImage* AddImage(engine::GameObject* go, engine::SpritePtr sprite) {
  auto* image = go->AddComponent<engine::UIImage>();
  image->sprite = std::move(sprite);
  return image;
}

// Turns a failed open into a ContentError carrying the library's reason, so callers get a usable
// font or an exception, never an empty result.
engine::FontLibrary OpenFont(const std::filesystem::path& path) {
  std::string error;
  std::optional<engine::FontLibrary> fonts = engine::FontLibrary::Open(path, &error);
  if (!fonts) throw ContentError("the game font cannot be opened: " + error);
  return std::move(*fonts);
}

}  // namespace

engine::FontLibrary OpenUiFont() {
  return OpenFont(engine::FontLibrary::DefaultFontPath());
}

engine::FontLibrary OpenPieceFont() {
  return OpenFont(PieceFontPath());
}

// Fills only the table and key; a non-empty key is what makes FollowsLanguage true and sends
// Current to the string table.
ScreenText ScreenText::Entry(std::string_view table, std::string_view key) {
  ScreenText entry;
  entry.table_ = std::string(table);
  entry.key_ = std::string(key);
  return entry;
}

// An entry is looked up on each call and not cached, so calling again after a language change
// yields the new text.
std::string ScreenText::Current() const {
  if (!FollowsLanguage()) return text_;
  return engine::LocalizationSettings::GetLocalizedString(table_, key_);
}

ScreenText UiText(std::string_view key) {
  return ScreenText::Entry("UI", key);
}

engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position, engine::Vec2 pivot) {
  // Reuses a RectTransform already on the object, so placing it a second time changes its layout
  // and does not add another component.
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (!rect) rect = go->AddComponent<engine::RectTransform>();
  // Both anchors sit on the same point, so the size delta is the full size and does not depend on
  // the parent's.
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform* Stretch(engine::GameObject* go) {
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (!rect) rect = go->AddComponent<engine::RectTransform>();
  // Anchors on opposite corners tie the edges to the parent's; the zero size delta and position
  // then leave no margin or shift.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

// Corners and border grow with the panel, so its proportions hold: 300 x 100 at scale 1.5 gives
// 450 x 150 pixels, and a corner radius of 30 becomes 45.
engine::Image PanelImage(engine::Vec2 size, const engine::PanelStyle& style, float scale) {
  const engine::PixelRect area = Whole(size * scale);
  engine::Image image(area.width, area.height);
  engine::PanelStyle scaled = style;
  scaled.cornerRadius *= scale;
  scaled.borderWidth *= scale;
  engine::DrawPanel(image, area, scaled);
  return image;
}

engine::SpritePtr SpriteOf(const std::string& name, engine::Image image) {
  return engine::MakeSprite(engine::Texture::FromImage(name, std::move(image)));
}

engine::SpritePtr SpriteOf(const std::string& name, engine::Vec2 designSize,
                           std::function<engine::Image(float scale)> render) {
  // The texture's nominal size stays in design units whatever the scale; only the pixels `render`
  // returns grow or shrink.
  const engine::PixelRect area = Whole(designSize);
  return engine::MakeSprite(engine::Texture::FromSource(
      name, area.width, area.height, std::make_shared<engine::PictureFunction>(std::move(render))));
}

std::function<engine::Image(float scale)> TextPicture(std::string text, int sizePx,
                                                      engine::Color color) {
  return [text = std::move(text), sizePx, color](float scale) {
    // The font is looked up at each drawing, not when the function is made, so a picture built
    // before the font is there can still show text when drawn later.
    engine::FontLibrary* fonts = engine::UIFont(false);
    const auto px = static_cast<int>(std::lround(static_cast<float>(sizePx) * scale));
    return fonts ? fonts->RenderText(text, px, color) : engine::Image();
  };
}

engine::Image StarImage(int px, engine::Color color) {
  engine::Image image(px, px);
  const float half = static_cast<float>(px) / 2;
  // The centre sits 4 pixels below the middle and the outer radius is 4 short of half the side.
  // With px 100 the centre is (50, 54) and the radius 46, so the points' circle spans 8 to 100
  // vertically. These 4 pixels do not scale, and px must exceed 8 for a positive radius.
  engine::FillStar(
      image, {.centre = {half, half + 4}, .innerRadius = half * 0.42f, .outerRadius = half - 4},
      color);
  return image;
}

engine::SpritePtr PanelSprite(const std::string& name, engine::Vec2 size,
                              const engine::PanelStyle& style) {
  // Size and style are captured by value, since the drawing can run again long after the caller's
  // arguments are gone.
  return SpriteOf(name, size,
                  [size, style](float scale) { return PanelImage(size, style, scale); });
}

engine::UIImage* AddPicture(engine::GameObject* parent, const std::string& name,
                            engine::SpritePtr sprite, engine::Vec2 size, engine::Vec2 position) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, size, position);
  return AddPicture(go, std::move(sprite));
}

engine::UIImage* AddPicture(engine::GameObject* go, engine::SpritePtr sprite) {
  engine::UIImage* image = AddImage(go, std::move(sprite));
  // Without this a decoration lying over a button would take the pointer meant for it.
  image->raycastTarget = false;
  return image;
}

engine::UIText* AddLabel(engine::GameObject* parent, const std::string& name,
                         const ScreenText& text, float fontSize, engine::Color color,
                         engine::Vec2 size, engine::Vec2 position, engine::Alignment alignment) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, size, position);
  auto* label = go->AddComponent<engine::UIText>();
  label->text = text.Current();
  if (text.FollowsLanguage()) {
    // The lambda keeps its own copy of `text`, because the parameter may be a temporary. The raw
    // `label` pointer is sound since the label sits on the same object as the FollowLocale holding
    // it.
    go->AddComponent<FollowLocale>()->relabel = [label, text] { label->text = text.Current(); };
  }
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

engine::Button* AddTextButton(engine::GameObject* parent, const std::string& name,
                              const ScreenText& text, engine::Vec2 size, engine::Vec2 position,
                              ButtonKind kind) {
  const bool primary = kind == ButtonKind::Primary;
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, size, position);
  const engine::PanelStyle style{
      .cornerRadius = kButtonRadius,
      .fill = primary ? ui_look::kAccent : ui_look::kButton,
      .borderWidth = 3,
      .border = primary ? ui_look::kAccentBorder : ui_look::kButtonBorder,
  };
  AddImage(go, PanelSprite(name, size, style));
  auto* button = go->AddComponent<engine::Button>();
  button->tints.disabled = ui_look::kDisabledTint;
  go->AddComponent<ClickSound>()->_sound = ui_look::kClickSound;
  // The label gets the button's full size and the default centred alignment, so the text is
  // centred on the panel.
  engine::UIText* label = AddLabel(go, "Text", text, ui_look::kButtonTextSize, ui_look::kInk, size);
  label->bold = primary;
  return button;
}

engine::Button* AddFaceButton(engine::GameObject* parent, const std::string& name,
                              std::function<engine::Image(float scale)> glyph,
                              const ScreenText& caption, engine::Vec2 size, engine::Vec2 position) {
  // Draws panel, glyph and caption into one image. The caption is a parameter and not a capture,
  // so the same function serves every language; `glyph` is moved in and kept for later drawings.
  const auto drawFace = [size, glyph = std::move(glyph)](const std::string& caption, float scale) {
    engine::Image face = PanelImage(size,
                                    {.cornerRadius = kButtonRadius,
                                     .fill = ui_look::kButton,
                                     .borderWidth = 3,
                                     .border = ui_look::kButtonBorder},
                                    scale);
    const int width = face.Width();
    const int height = face.Height();
    // Glyph in the upper two thirds, caption in the lower third.
    const engine::Image picture = glyph(scale);
    // Empty margins around the glyph are cut away first, so its visible part is what gets centred.
    // A glyph with no ink is skipped.
    const engine::PixelRect ink = picture.InkBounds();
    if (!ink.IsEmpty()) {
      const engine::Image trimmed = picture.SubImage(ink);
      // Both centres are fractions of the face's height: on a face 200 pixels high the glyph is
      // centred at 80 and the caption at 160.
      face.Composite(trimmed, (width - trimmed.Width()) / 2,
                     static_cast<int>(height * 0.40f) - trimmed.Height() / 2);
    }
    // The caption is 18% of the button's height, capped at 34 units before scaling: a height of
    // 150 gives about 27, while 200 would give 36 and is held to 34.
    const int captionPx = static_cast<int>(std::min(34.0f, size.y * 0.18f) * scale);
    engine::FontLibrary* fonts = engine::UIFont(false);
    const engine::Image text =
        fonts ? fonts->RenderText(caption, captionPx, ui_look::kInk) : engine::Image();
    if (!text.IsEmpty()) {
      face.Composite(text, (width - text.Width()) / 2,
                     static_cast<int>(height * 0.80f) - text.Height() / 2);
    }
    return face;
  };
  // Binds one caption text to drawFace. The sprite keeps that text, so drawing again at another
  // scale shows the same words until the sprite is replaced.
  const auto faceSprite = [name, size, drawFace](std::string shown) {
    return SpriteOf(name, size, [drawFace, shown = std::move(shown)](float scale) {
      return drawFace(shown, scale);
    });
  };
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, size, position);
  engine::UIImage* image = AddImage(go, faceSprite(caption.Current()));
  if (caption.FollowsLanguage()) {
    // Remembers the caption on the current face. It is held through a shared_ptr because the
    // lambda is not mutable and could not assign to a string captured by value.
    auto shown = std::make_shared<std::string>(caption.Current());
    go->AddComponent<FollowLocale>()->relabel = [image, caption, shown, faceSprite] {
      std::string now = caption.Current();
      if (now == *shown) return;  // a new face only when its caption changed
      *shown = now;
      // `now` is moved away here, so *shown has to be updated before this line.
      image->sprite = faceSprite(std::move(now));
    };
  }
  auto* button = go->AddComponent<engine::Button>();
  button->tints.disabled = ui_look::kDisabledTint;
  go->AddComponent<ClickSound>()->_sound = ui_look::kClickSound;
  return button;
}

// Works in coordinates centred on the row. For a row 800 wide, the caption takes 272 and spans
// -400 to -128; the track gets 800 - 272 - 64 = 464, centred at 136, and spans -96 to 368. That
// leaves 32 at either end, half a knob, so the knob stays inside the row and off the caption at
// both extremes.
engine::Slider* AddVolumeSlider(engine::GameObject* parent, const std::string& name,
                                const ScreenText& caption, AudioManager::AudioChannel channel,
                                engine::Vec2 size, engine::Vec2 position) {
  constexpr float kCaptionShare = 0.34f;
  constexpr float kTrackHeight = 24;
  constexpr float kKnob = 64;
  engine::GameObject* row = engine::GameObject::Create(name, parent);
  Place(row, {0.5f, 0.5f}, size, position);
  const engine::Vec2 captionSize{size.x * kCaptionShare, size.y};
  AddLabel(row, "Caption", caption, ui_look::kBodySize, ui_look::kInk, captionSize,
           {(captionSize.x - size.x) / 2, 0}, engine::Alignment::MiddleLeft);

  // The slider takes the rest, with room for half a knob at either end.
  const engine::Vec2 trackSize{size.x - captionSize.x - kKnob, kTrackHeight};
  engine::GameObject* go = engine::GameObject::Create("Slider", row);
  Place(go, {0.5f, 0.5f}, {trackSize.x, kKnob}, {size.x / 2 - kKnob / 2 - trackSize.x / 2, 0});
  // The transparent image is as high as the knob, 64 units against the track's 24, so a press just
  // above or below the track still counts.
  AddImage(go, nullptr)->color = engine::Color{0, 0, 0, 0};  // the whole height takes the pointer
  const engine::PanelStyle track{.cornerRadius = kTrackHeight / 2,
                                 .fill = ui_look::kButton,
                                 .borderWidth = 2,
                                 .border = ui_look::kButtonBorder};
  engine::GameObject* back = engine::GameObject::Create("Track", go);
  Place(back, {0.5f, 0.5f}, trackSize);
  // Track, fill and knob all refuse the pointer, leaving the transparent image behind them as the
  // one target for the slider.
  AddImage(back, PanelSprite(name + " track", trackSize, track))->raycastTarget = false;
  engine::GameObject* fill = engine::GameObject::Create("Fill", go);
  Place(fill, {0.5f, 0.5f}, trackSize);
  engine::UIImage* fillImage = AddImage(
      fill, PanelSprite(name + " fill", trackSize,
                        {.cornerRadius = kTrackHeight / 2, .fill = ui_look::kAccentBorder}));
  // The fill is as large as the track and is revealed horizontally by amount, so its sprite is not
  // squeezed at low values.
  fillImage->fillMethod = engine::UIImage::FillMethod::Horizontal;
  fillImage->raycastTarget = false;
  engine::GameObject* knob = engine::GameObject::Create("Knob", go);
  // Anchored at the middle of the track's left end, with the default centred pivot, so at position
  // 0 half the knob reaches past the end.
  Place(knob, {0, 0.5f}, {kKnob, kKnob});
  AddImage(
      knob,
      SpriteOf(name + " knob", {kKnob, kKnob},
               [](float scale) {
                 const int px = static_cast<int>(std::lround(kKnob * scale));
                 engine::Image image(px, px);
                 const float half = static_cast<float>(px) / 2;
                 // The disc stops one scaled pixel short of the picture's edge, leaving room for a
                 // smooth rim: at scale 2 the picture is 128 pixels wide and the radius 62.
                 engine::FillCircle(image, {half, half}, half - scale, ui_look::kInk);
                 engine::DrawRing(image, {half, half}, half - scale, 3 * scale, ui_look::kAccent);
                 return image;
               }))
      ->raycastTarget = false;

  auto* slider = go->AddComponent<engine::Slider>();
  slider->fillImage = fillImage;
  slider->handle = knob->GetComponent<engine::RectTransform>();
  auto* controller = go->AddComponent<AudioSliderUIController>();
  controller->_audioChannel = channel;
  // Changes flow from the slider to the controller, which was given its channel above. The
  // controller is on the slider's own object, so the captured pointer lasts as long as the
  // listener needs it.
  slider->onValueChanged.AddListener([controller](float volume) { controller->SetVolume(volume); });
  return slider;
}

ModalWindow BuildModalWindow(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 panelSize, const ScreenText& title,
                             engine::GameEvent* closeAllOpenWindowsEvent) {
  ModalWindow w;
  // Created inactive, so the components are added while the window is closed and nothing shows
  // until it is opened.
  w.root = engine::GameObject::Create(name, parent, false);
  Stretch(w.root);
  // Covers the whole parent and keeps its raycast target on, so presses beside the panel stop here
  // and do not reach the screen below.
  AddImage(w.root, nullptr)->color = ui_look::kDim;  // catches the pointer
  auto* group = w.root->AddComponent<engine::CanvasGroup>();

  w.panel = engine::GameObject::Create("Panel", w.root);
  Place(w.panel, {0.5f, 0.5f}, panelSize);
  AddImage(w.panel, PanelSprite(name + " panel", panelSize,
                                {.cornerRadius = kPanelRadius,
                                 .fill = ui_look::kPanel,
                                 .borderWidth = 3,
                                 .border = ui_look::kPanelBorder}));
  // The title box is 80 narrower than the panel and its centre is measured from the panel's
  // middle: for a height of 1000 it lies at 500 - 56 - 60 = 384.
  engine::UIText* heading = AddLabel(w.panel, "Title", title, ui_look::kTitleSize, ui_look::kInk,
                                     {panelSize.x - 80, kTitleHeight},
                                     {0, panelSize.y / 2 - kTitleTop - kTitleHeight / 2});
  heading->bold = true;

  engine::Transform* panelTransform = &w.panel->transform();
  // `shown` runs from 0 (closed) to 1 (open). The group's alpha fades dim and panel together,
  // while only the panel is scaled, so the dim keeps covering the screen: at 0.5 alpha is 0.5 and
  // the scale 0.96. The captured pointers belong to the window's own objects, as the animator
  // does.
  SetUpWindowAnimator(*w.root->AddComponent<engine::Animator>(), kWindowFadeSeconds,
                      [group, panelTransform](float shown) {
                        group->alpha = shown;
                        const float s = engine::Lerp(kWindowClosedScale, 1, shown);
                        panelTransform->SetLocalScale({s, s, 1});
                      });
  w.window = w.root->AddComponent<GameWindowController>();
  w.window->_closeWindowWhenPressedEsc = true;
  // May be null, for a window that takes no part in closing all windows at once.
  w.window->_closeAllOpenWindowsEvent = closeAllOpenWindowsEvent;
  return w;
}

}  // namespace lastpiece
