/*
 * Reads resource definitions from JSON and copies them for the inventory. FromAsset collects field
 * errors in the reader and checks them once at the end.
 */
#include "game/Characters/Inventories/ResourceItem.h"

#include "engine/assets/FieldReader.h"

#include <fmt/format.h>

namespace game {

using engine::FieldReader;
using nlohmann::json;

bool ResourceItem::FromAsset(const json& j, const std::string& name, ResourceItem& out, std::string& error) {
  if (!j.is_object()) {
    error = "a resource definition must be a JSON object";
    return false;
  }
  // Filled separately and moved to out only on success, so a failed read leaves the caller's
  // object unchanged.
  ResourceItem r;
  const FieldReader f = FieldReader::ForRecord(j, error);
  const std::pair<const char*, std::string*> texts[] = {{"ResourceId", &r.ResourceId},
                                                        {"ItemName", &r.ItemName},
                                                        {"ShortDescription", &r.ShortDescription},
                                                        {"Description", &r.Description},
                                                        {"Icon", &r.Icon}};
  for (auto [key, text] : texts) f.Get(key, *text);
  f.Required("ResourceId", r.ResourceId);
  // A definition must name its kind; otherwise the member's default, Scrap, could pass for a real
  // choice.
  if (!f.Member("ItemType")) f.Error("ItemType", "is missing");
  f.OneOf("ItemType", r.ItemType,
          {{"Scrap", PikableItemsType::Scrap},
           {"Pharma", PikableItemsType::Pharma},
           {"Food", PikableItemsType::Food},
           {"Custom", PikableItemsType::Custom}},
          true);
  f.Get("Quantity", r.Quantity);
  if (!f.Ok()) return false;
  r._assetName = name;
  out = std::move(r);
  return true;
}

// Creates a plain ResourceItem, so a derived class must override this to keep its own type and
// fields.
std::shared_ptr<ResourceItem> ResourceItem::Copy() const { return std::make_shared<ResourceItem>(*this); }

} // namespace game
