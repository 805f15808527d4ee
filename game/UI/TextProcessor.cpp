/*
 * Shortens an integer to a text such as "1.50K", with separators from the user's locale or from a
 * caller. GetAmount formats with a plain point and then puts in the separators held by Current(),
 * the one object that both setters replace, so a change affects only texts made afterwards.
 */
#include "game/UI/TextProcessor.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <locale>

namespace game {

namespace {
struct NumberFormat {
  std::string decimal = ".";
  std::string group = ",";
};

NumberFormat DeviceFormat() {
  NumberFormat f;
  try {
    std::locale user("");
    // These locales group no digits, so using them would give "1000K" instead of "1,000K"; the
    // English defaults stay.
    if (user.name() == "C" || user.name() == "POSIX") return f;
    const auto& punct = std::use_facet<std::numpunct<char>>(user);
    f.decimal = std::string(1, punct.decimal_point());
    f.group = punct.grouping().empty() ? std::string() : std::string(1, punct.thousands_sep());
  } catch (const std::exception& e) {
    // A locale the C++ runtime does not know (a bad LANG) is no reason to fail: English it is.
    Log::Warning("Number format: the user's locale could not be read ({0}); using English separators.", e.what());
  }
  return f;
}

NumberFormat& Current() {
  static NumberFormat f = DeviceFormat();
  return f;
}

std::string Grouped(const std::string& digits, const std::string& group) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // True where a multiple of three digits remains: in "1000" at i = 1, as 4 - 1 = 3, which gives
    // "1,000".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  return out;
}
} // namespace

std::string TextProcessor::GetAmount(int amount) {
  // Negative amounts leave here too, so Grouped never meets a minus sign.
  if (amount < 1000 || amount > 999999) return fmt::format("{}", amount);
  const float value = static_cast<float>(amount) / 1000.0f;
  const int decimals = amount < 10000 ? 2 : amount < 100000 ? 1 : 0;
  // Decimals are chosen from the amount before rounding, so 9999 becomes 9.999 and then "10.00",
  // with both decimals kept.
  const std::string fixed = fmt::format("{:.{}f}", value, decimals);
  const size_t dot = fixed.find('.');
  const NumberFormat& f = Current();
  std::string text = Grouped(fixed.substr(0, dot), f.group);
  if (dot != std::string::npos) text += f.decimal + fixed.substr(dot + 1);
  return text + "K";
}

void TextProcessor::SetNumberFormat(std::string decimalSeparator, std::string groupSeparator) {
  Current() = {std::move(decimalSeparator), std::move(groupSeparator)};
}

void TextProcessor::UseDeviceNumberFormat() { Current() = DeviceFormat(); }

} // namespace game
