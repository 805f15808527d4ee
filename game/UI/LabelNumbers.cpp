/*
 * Writes an int into a label through a 16-character stack buffer; without a label `shown` stays
 * unchanged, so a later call still writes.
 */
#include "game/UI/LabelNumbers.h"

#include "engine/ui/UiLabel.h"

#include <fmt/format.h>
#include <iterator>

namespace game {

void LabelNumbers::Show(UiLabel* label, int value, long long& shown) {
  if (!label || shown == value) return;
  shown = value;
  fmt::basic_memory_buffer<char, 16> digits;
  fmt::format_to(std::back_inserter(digits), "{}", value);
  label->SetText(std::string_view(digits.data(), digits.size()));
}

} // namespace game
