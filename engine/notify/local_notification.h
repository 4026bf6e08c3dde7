#pragma once

#include <string>
#include <vector>

#include "engine/platform/clock.h"

namespace engine {

// How the notifications of one channel reach the player.
struct NotificationChannel {
  enum class Style { None, Popup };
  enum class Privacy { Private, Public, Secret };

  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = false;
  bool showsLights = false;
  bool vibrates = false;
  bool highPriority = false;
  Style style = Style::Popup;
  Privacy privacy = Privacy::Private;
  std::vector<int> vibrationPattern;  // milliseconds; empty: the system's

  bool operator==(const NotificationChannel&) const = default;
};

// One notification to show at a moment of local time.
struct LocalNotification {
  int id = 0;  // given by the service when it is created
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  Clock::TimePoint fireTime{};

  bool operator==(const LocalNotification&) const = default;
};

}  // namespace engine
