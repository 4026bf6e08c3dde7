#pragma once

#include <array>
#include <string_view>

namespace lastpiece {

// The names of the sound identifiers, indexed by their value, as content/sounds.json writes
// them; the sound synthesiser checks that file against this list too. None never has a sound.
inline constexpr std::array<std::string_view, 16> kSoundNames = {
    "None",
    "AppButtonQuickClick",
    "PowerDrillSwitchButtonHit01",
    "PowerDrillSwitchButtonHit03",
    "QuietBellHit",
    "JingleLevelCompleted",
    "PieceDrop",
    "PieceMove",
    "LevelCompleteRingMagicalSparkle",
    "StreamCountdown10s",
    "ButtonClick01",
    "ButtonClick02",
    "ButtonClick03",
    "ButtonClick04",
    "AchievementClaimed",
    "SelectingChessPiece",
};

}  // namespace lastpiece
