#pragma once
#include "game/Base/Namespace.h"

#include <string>
#include <utility>

namespace game {

/// One rolled result: which pick-up to create and how many units it holds.
class LootTableResultLoot {
public:
  LootTableResultLoot(std::string itemPicker, int quantity) : _itemPicker(std::move(itemPicker)), _quantity(quantity) {}

  /// Template id of the ItemPickerByTime pick-up to create.
  const std::string& ItemPicker() const { return _itemPicker; }
  /// Units the created pick-up holds.
  int Quantity() const { return _quantity; }

private:
  std::string _itemPicker;
  int _quantity;
};

} // namespace game
