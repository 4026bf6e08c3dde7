/*
 * Maps a request status to fixed text; the views refer to string literals, so they stay valid for
 * the whole run.
 */
#include "engine/gameservice/saved_game.h"

namespace engine {

std::string_view StatusName(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::TimeoutError:
      return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
      return "BadInputError";
  }
  // Reached only by a value that matches no enumerator.
  return "UnknownStatus";
}

}  // namespace engine
