#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace lastpiece {

// Helpers shared by the content loaders. Each throws ContentError naming `source`.

// The whole file parsed as JSON.
nlohmann::json ReadContentJson(const std::filesystem::path& file);
nlohmann::json ParseContentJson(std::string_view text, const std::string& source);

// The member of an object, which must be present.
const nlohmann::json& RequireMember(const nlohmann::json& object, const char* key,
                                    const std::string& where, const std::string& source);
std::string RequireString(const nlohmann::json& object, const char* key, const std::string& where,
                          const std::string& source);
double RequireNumber(const nlohmann::json& object, const char* key, const std::string& where,
                     const std::string& source);

// "#RRGGBB" or "#RRGGBBAA".
engine::Color ParseContentColor(const std::string& text, const std::string& where,
                                const std::string& source);
engine::Color RequireColor(const nlohmann::json& object, const char* key, const std::string& where,
                           const std::string& source);

[[noreturn]] void ThrowContentError(const std::string& source, const std::string& reason);

}  // namespace lastpiece
