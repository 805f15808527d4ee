#pragma once
#include "game/Characters/Inventories/PikableItemsType.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// A resource definition, read from "Items/Resources/". The inventory's copy carries the amount.
class ResourceItem {
public:
  /// Unique id; the key of the resource in the inventory file.
  std::string ResourceId;
  /// The kind; the inventory keeps at most one entry per kind.
  PikableItemsType ItemType = PikableItemsType::Scrap;
  /// Not read by the game logic.
  std::string ItemName;
  /// Not read by the game logic.
  std::string ShortDescription;
  /// Not read by the game logic.
  std::string Description;
  /// Sprite in the resources HUD.
  std::string Icon;
  /// In a definition: not read. In the inventory's copy: the amount carried.
  int32_t Quantity = 0;

  ResourceItem() = default;
  ResourceItem(const ResourceItem&) = default;
  ResourceItem(ResourceItem&&) = default;
  ResourceItem& operator=(const ResourceItem&) = default;
  ResourceItem& operator=(ResourceItem&&) = default;
  virtual ~ResourceItem() = default;
  /// A new, independent instance with the same values and asset name.
  virtual std::shared_ptr<ResourceItem> Copy() const;
  const std::string& AssetName() const { return _assetName; }

  /// Reads a definition; false with the reason when a field is missing or malformed.
  static bool FromAsset(const nlohmann::json& j, const std::string& name, ResourceItem& out, std::string& error);

private:
  std::string _assetName;
};

} // namespace game
