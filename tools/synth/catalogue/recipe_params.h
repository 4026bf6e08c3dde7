#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace synth {

// Named numbers that tune a recipe from the catalogue ("semitones", "note", ...).
class RecipeParams {
 public:
  void Set(std::string name, double value) { values_[std::move(name)] = value; }
  double Get(std::string_view name, double fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
  }

 private:
  std::map<std::string, double, std::less<>> values_;
};

}  // namespace synth
