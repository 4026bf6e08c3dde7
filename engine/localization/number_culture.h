#pragma once

#include <string_view>

namespace engine {

// The separators numbers are written with in one culture. Groups are always of three digits and
// every number of four digits or more is grouped ("1.234" in Spanish too, although CLDR leaves
// four-digit Spanish numbers ungrouped), so a count reads the same way in every language.
// Portuguese follows the Brazilian rules.
struct NumberCulture {
  std::string_view decimalSeparator;
  std::string_view groupSeparator;

  // The rules of a locale code, matched on its language ("pt-BR" reads as "pt"); languages we do
  // not know use the English rules.
  static const NumberCulture& For(std::string_view locale);
  // The culture of the selected locale; English before a locale is selected.
  static const NumberCulture& Current();
};

}  // namespace engine
