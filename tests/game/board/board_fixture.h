#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/add_to_runtime_set.h"
#include "board/board_controller.h"
#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_factory.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/log/log.h"

namespace lastpiece {

// Collects the log lines written while alive.
class LogLines {
 public:
  LogLines() {
    wasEnabled_ = engine::Log::IsEnabled();
    engine::Log::SetEnabled(true);
    previous_ = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogLines() {
    engine::Log::SetSink(std::move(previous_));
    engine::Log::SetEnabled(wasEnabled_);
  }
  bool Contains(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
  bool wasEnabled_ = true;
};

// A board with its shared assets on a headless runtime; pieces are placed by cell.
class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kTile = 1.25f;

  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("Board", nullptr, false);
    board = go->AddComponent<BoardController>();
    board->_chessPieceRuntimeSet = &pieces;
    board->_boardHasChangedEvent = &boardHasChanged;
    board->_levelCompletedEvent = &levelCompleted;
    board->_endGameEvent = &endGame;
    board->_updateUIEvent = &updateUI;
    go->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet = &boards;
    levelCompleted.AddListener([this] { ++completions; });
  }

  ChessPieceLinks Links() { return {&tileSize, &boards, &pieces}; }

  // An enabled piece resting on (x, y); its start (and the board's) runs in the next frame.
  ChessPiece* PlaceAt(ChessPieceType type, engine::Vec3 position, const std::string& name = "") {
    engine::GameObject* go =
        engine::GameObject::Create(name.empty() ? "Piece" : name, nullptr, false);
    go->transform().SetPosition(position);
    ChessPiece* piece = AddChessPieceComponent(go, type, Links());
    go->SetActive(true);
    return piece;
  }
  ChessPiece* Place(ChessPieceType type, int x, int y, const std::string& name = "") {
    return PlaceAt(type, Centre(x, y), name);
  }
  static engine::Vec3 Centre(int x, int y) { return {x * kTile, -y * kTile, 0}; }

  // Runs the starts of the board and the pieces.
  void StartAll() {
    board->gameObject()->SetActive(true);
    runtime.Frame();
  }

  ChessPiece* At(int x, int y) const { return board->ChessPieces[x][y].get(); }

  // Declared before the runtime so they outlive the teardown of the objects that use them.
  engine::FloatVariable tileSize{"TileSize", kTile};
  BoardRuntimeSet boards;
  ChessPieceRuntimeSet pieces;
  engine::GameEvent boardHasChanged{"BoardHasChanged"};
  engine::GameEvent levelCompleted{"LevelCompleted"};
  engine::GameEvent endGame{"EndGame"};
  engine::GameEvent updateUI{"UpdateUI"};
  int completions = 0;

  engine::HeadlessRuntime runtime;
  BoardController* board = nullptr;
};

// The marked cells of a grid, column by column.
inline std::vector<std::pair<int, int>> Marked(const BoolGrid& grid) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (grid[x][y]) cells.emplace_back(x, y);
    }
  }
  return cells;
}

}  // namespace lastpiece
