#pragma once

#include <chrono>
#include <string>

#include "engine/gameservice/saved_game.h"
#include "engine/platform/clock.h"

namespace lastpiece {

// The played time sent with an upload: whole minutes and seconds of the total play time in
// seconds (nothing for a negative or unreadable one).
std::chrono::milliseconds PlayedTimeOf(float totalPlaytimeSeconds);

// A time span as d.hh:mm:ss.fffffff; the day part and the fraction only when not zero.
std::string TimeSpanText(std::chrono::milliseconds span);

// A local date and time as "yyyy-MM-dd HH:mm:ss".
std::string DateTimeText(const engine::LocalDateTime& moment);

// The diagnostic line on an opened saved game.
std::string OpenedFileText(const engine::SavedGameMetadata& metadata);

// The description committed with every upload.
std::string SavedGameDescription(const engine::LocalDateTime& now);

}  // namespace lastpiece
