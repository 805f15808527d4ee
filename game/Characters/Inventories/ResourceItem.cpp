#include "game/Characters/Inventories/ResourceItem.h"

#include "game/Base/JsonRead.h"

#include <fmt/format.h>

namespace game {

using nlohmann::json;

namespace {
bool ReadKind(const json& j, PikableItemsType& out, std::string& error) {
  static const char* names[] = {"Scrap", "Pharma", "Food", "Custom"};
  const json* v = JsonRead::Member(j, "ItemType");
  if (!v) {
    error = "'ItemType' is missing";
    return false;
  }
  for (int i = 0; i < 4; ++i)
    if (*v == i || *v == names[i]) {
      out = static_cast<PikableItemsType>(i);
      return true;
    }
  error = "'ItemType' must be one of \"Scrap\", \"Pharma\", \"Food\", \"Custom\" (0 to 3)";
  return false;
}
} // namespace

bool ResourceItem::FromAsset(const json& j, const std::string& name, ResourceItem& out, std::string& error) {
  if (!j.is_object()) {
    error = "a resource definition must be a JSON object";
    return false;
  }
  ResourceItem r;
  const char* texts[] = {"ResourceId", "ItemName", "ShortDescription", "Description", "Icon"};
  std::string* fields[] = {&r.ResourceId, &r.ItemName, &r.ShortDescription, &r.Description, &r.Icon};
  for (size_t i = 0; i < 5; ++i)
    if (JsonRead::String(j, texts[i], *fields[i]) == JsonRead::Result::Bad) {
      error = fmt::format("'{0}' must be a text", texts[i]);
      return false;
    }
  if (r.ResourceId.empty()) {
    error = "'ResourceId' is missing";
    return false;
  }
  if (!ReadKind(j, r.ItemType, error)) return false;
  if (JsonRead::Int32(j, "Quantity", r.Quantity) == JsonRead::Result::Bad) {
    error = "'Quantity' must be a 32-bit integer";
    return false;
  }
  r._assetName = name;
  out = std::move(r);
  return true;
}

std::shared_ptr<ResourceItem> ResourceItem::Copy() const { return std::make_shared<ResourceItem>(*this); }

} // namespace game
