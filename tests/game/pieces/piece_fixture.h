/*
 * Builds a working game board for tests and plays the part of the player's pointer. SetUp fills
 * the shared assets first and then creates the objects that read them; the board stays inactive
 * until the test has placed its pieces and calls StartAll. Pointer helpers turn world points into
 * screen points through the camera and run one frame per event, so input passes through the engine
 * as in play. Results come back through listeners that fill announced, records and completions,
 * and through the highlight layers and played clips.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/sound_library.h"
#include "board/add_to_runtime_set.h"
#include "board/board_controller.h"
#include "board/board_highlights.h"
#include "board/board_highlights_runtime_set.h"
#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_factory.h"
#include "board/chess_piece_runtime_set.h"
#include "board/movement_record.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"
#include "foundation/shared_keys.h"
#include "game/audio/audio_test_support.h"
#include "puzzle/chess_board_theme_so.h"
#include "screens/game_screen_pieces.h"

namespace lastpiece {

// A game board as the game screen builds it: camera, board, both highlight layers, the audio
// object and decorated pieces, all wired through the shared assets. The pointer is fed at the
// screen positions of world points.
class PieceFixture : public ::testing::Test {
 protected:
  // World units per cell; the tests' offsets and tolerances are measured against it.
  static constexpr float kTile = 1.25f;
  // One frame in seconds. Each pointer helper advances the clock by this much, so a Drag takes
  // three frames, or 0.05 s.
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // Halfway between columns 0 and 3 and between rows 0 and 3, at (1.875, -1.875). The y is
    // negative because rows run downwards.
    cameraObject->transform().SetPosition({1.5f * kTile, -1.5f * kTile, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 3.5f;

    // The tile size, tuning, clock and theme are set before the board and pieces exist, so that
    // these find them ready. The running clock matters most: with it stopped, no piece can be
    // picked up.
    Shared(keys::tileSize).SetValue(kTile);
    ApplyPieceTuning(kTile);
    Shared(keys::isTimerRunning).SetValue(true);
    theme = &Shared(keys::currentChessBoardTheme);
    FillTheme(*theme);

    // Created inactive so that its shared assets can be linked before any of its components wake
    // up.
    engine::GameObject* boardObject = engine::GameObject::Create("Board", nullptr, false);
    boardObject->AddComponent<engine::SpriteRenderer>();
    board = boardObject->AddComponent<BoardController>();
    board->_chessPieceRuntimeSet = &Shared(keys::chessPieceRuntimeSet);
    board->_boardHasChangedEvent = &Shared(keys::boardHasChangedEvent);
    board->_levelCompletedEvent = &LevelCompleted();
    board->_updateUIEvent = &UpdateUIEvent();
    board->_currentChessBoardTheme = theme;
    boardObject->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet =
        &Shared(keys::boardRuntimeSet);

    layers = BuildHighlightLayers(theme, kTile);

    // One short clip per sound, so Plays can count a sound by its clip name alone. The preferences
    // go to the test environment's own folder.
    audio = audio_testing::MakeAudioObject(
        {Group(SoundLibrary::Sound::PieceDrop, "drop"),
         Group(SoundLibrary::Sound::PieceMove, "move"),
         Group(SoundLibrary::Sound::SelectingChessPiece, "select")},
        std::make_shared<engine::PreferencesStore>(env.folder() / "prefs"));

    Shared(keys::displayPieceNameEvent).AddListener([this](std::string& name) {
      announced.push_back(name);
    });
    // Stores a copy of each record, so a test can still read it after the event has ended.
    Shared(keys::movementRecordGameEvent).AddListener([this](MovementRecord& record) {
      records.push_back(record);
    });
    LevelCompleted().AddListener([this] { ++completions; });
  }

  void TearDown() override {
    engine::Engine::Current().Reset();
    engine::LocalizationSettings::Reset();
  }

  // A group with a single clip leaves no choice of clip, which keeps the counts in the tests
  // exact.
  static SoundLibrary::SoundGroup Group(SoundLibrary::Sound sound, const std::string& clip) {
    return {sound, {audio_testing::MakeClip(clip, 0.05)}};
  }

  static engine::SpritePtr Picture(const std::string& name) {
    return engine::MakeSprite(engine::Texture::FromImage(name, engine::Image(8, 8)), 8);
  }

  // Every picture is named after its colour, member and part, e.g. "black rook outline".
  static void FillSet(ChessSetUI& set, const std::string& colour) {
    // Pairs the address of each member with its name, so one loop can fill all six pieces of a
    // set.
    const std::pair<ChessPieceSOPtr*, const char*> members[] = {
        {&set.pawn, "pawn"}, {&set.knight, "knight"}, {&set.bishop, "bishop"},
        {&set.rook, "rook"}, {&set.queen, "queen"},   {&set.king, "king"}};
    for (auto [member, name] : members) {
      *member = std::make_shared<ChessPieceSO>(colour + " " + name);
      const std::string base = colour + " " + name;
      (*member)->sprite = Picture(base);
      (*member)->outline = Picture(base + " outline");
      (*member)->shadow = Picture(base + " shadow");
    }
  }

  // The colours differ from one another, so a mix-up of the two highlights or the two outlines can
  // be told apart.
  static void FillTheme(ChessBoardThemeSO& theme) {
    FillSet(theme.whiteSet, "white");
    FillSet(theme.blackSet, "black");
    theme.possibleMovementsHightlightColor = {1, 0, 0, 0.5f};
    theme.allMovementsHighlightColor = {0, 0, 1, 0.5f};
    theme.outlineColorWhite = {1, 1, 0, 1};
    theme.outlineColorBlack = {0, 1, 1, 1};
  }

  static engine::GameEvent& LevelCompleted() { return Shared(keys::levelCompletedEvent); }
  static engine::GameEvent& UpdateUIEvent() { return Shared(keys::updateUIEvent); }
  static engine::BoolVariable& IsTimerRunning() { return Shared(keys::isTimerRunning); }
  static engine::FloatVariable& MinDropDistance() { return Shared(keys::minDropDistance); }

  // Positions, links and decorates the object while it is inactive, and only then activates it, so
  // its components never wake up half wired. Call it before StartAll so that the board starts with
  // the piece in place. The caller does not own the returned pointer; the engine holds the object.
  ChessPiece* Place(ChessPieceType type, int x, int y, const std::string& name = "Piece") {
    engine::GameObject* go = engine::GameObject::Create(name, nullptr, false);
    go->transform().SetPosition(Centre(x, y));
    ChessPieceLinks links{&Shared(keys::tileSize), &Shared(keys::boardRuntimeSet),
                          &Shared(keys::chessPieceRuntimeSet)};
    ChessPiece* piece = AddChessPieceComponent(go, type, links);
    DecoratePiece(go, piece, type, theme);
    go->SetActive(true);
    return piece;
  }

  // Runs the starts of the board and the pieces.
  void StartAll() {
    // The board is activated last, when the pieces are already there, and the frame then runs the
    // pending starts.
    board->gameObject()->SetActive(true);
    runtime.Frame();
  }

  // Rows grow downwards on the screen while world y grows upwards, hence the minus: cell (2, 3) is
  // at (2.5, -3.75).
  static engine::Vec3 Centre(int x, int y) { return {x * kTile, -y * kTile, 0}; }
  engine::Vec2 ScreenOf(engine::Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }

  // A press on the piece `grab` away from its centre, then one frame.
  void Press(ChessPiece* piece, engine::Vec3 grab = {}) {
    // Uses the piece's position at this moment, so a piece that is still sliding is hit where it
    // is now, not on its cell.
    runtime.PointerDown(ScreenOf(piece->transform().position() + grab));
    runtime.Frame();
  }
  void MovePointer(engine::Vec3 world) {
    runtime.PointerMove(ScreenOf(world));
    runtime.Frame();
  }
  void ReleasePointer(engine::Vec3 world) {
    runtime.PointerUp(ScreenOf(world));
    runtime.Frame();
  }
  // Picks the piece up at its centre, carries it to `world` and lets go there.
  void Drag(ChessPiece* piece, engine::Vec3 world) {
    // The move is a step of its own, so the piece has been carried to the drop point for a frame
    // before the release is handled.
    Press(piece);
    MovePointer(world);
    ReleasePointer(world);
  }

  // Lists the lit cells column by column and, within a column, from row 0 up. Expected lists must
  // be in that order, since vectors are compared element by element.
  static std::vector<std::pair<int, int>> Shown(engine::GameObject* layer) {
    std::vector<std::pair<int, int>> cells;
    const auto& tiles = layer->GetComponent<BoardHighlights>()->_highLightTiles;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        // Tiles are stored row by row, so cell (1, 2) is at index 1 + 2 * kBoardSize.
        if (tiles[x + kBoardSize * y]->activeSelf()) cells.emplace_back(x, y);
      }
    }
    return cells;
  }
  std::vector<std::pair<int, int>> CaptureLayer() const { return Shown(layers.captureTargets); }
  std::vector<std::pair<int, int>> PatternLayer() const { return Shown(layers.movementPattern); }

  static std::size_t Plays(const std::string& clip) { return audio_testing::PlaysOf(clip).size(); }

  static engine::GameObject* Child(ChessPiece* piece, const std::string& name) {
    return piece->gameObject()->FindChild(name);
  }
  static engine::SpriteRenderer* Renderer(ChessPiece* piece) {
    return piece->GetComponent<engine::SpriteRenderer>();
  }

  // Strict on all three axes, and wide enough only for float rounding; a piece still visibly under
  // way fails it.
  static bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
  }

  // Declared first and so destroyed last: SetUp puts the preferences in its folder, and the
  // members below can rely on it for their whole life.
  audio_testing::AudioTestEnvironment env;
  engine::HeadlessRuntime runtime{kFrame};
  engine::Camera* camera = nullptr;
  ChessBoardThemeSO* theme = nullptr;
  BoardController* board = nullptr;
  HighlightLayers layers;
  audio_testing::AudioObject audio;
  // Holds empty strings too, which mark the end of an announced name.
  std::vector<std::string> announced;
  std::vector<MovementRecord> records;
  int completions = 0;
};

}  // namespace lastpiece
