/*
 * Reads typed members out of a JSON object. Each typed read goes through Member, which folds a
 * non-object, a missing key and a null into one null pointer, and checks the type before it
 * writes, so a caller can preset its default.
 */
#include "game/Base/JsonRead.h"

#include <limits>

namespace game {

const nlohmann::json* JsonRead::Member(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

bool JsonRead::IsInt32(const nlohmann::json& v) {
  // is_number_integer is also true for unsigned values, so those are settled here first: read as
  // int64_t, 18446744073709551615 would become -1 and pass the range test below.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (v.is_number_integer()) {
    const int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

JsonRead::Result JsonRead::Int32(const nlohmann::json& obj, const char* key, int32_t& out) {
  const nlohmann::json* v = Member(obj, key);
  if (!v) return Result::Absent;
  if (!IsInt32(*v)) return Result::Bad;
  out = static_cast<int32_t>(v->get<int64_t>());
  return Result::Ok;
}

JsonRead::Result JsonRead::Bool(const nlohmann::json& obj, const char* key, bool& out) {
  const nlohmann::json* v = Member(obj, key);
  if (!v) return Result::Absent;
  if (!v->is_boolean()) return Result::Bad;
  out = v->get<bool>();
  return Result::Ok;
}

JsonRead::Result JsonRead::String(const nlohmann::json& obj, const char* key, std::string& out) {
  const nlohmann::json* v = Member(obj, key);
  if (!v) return Result::Absent;
  if (!v->is_string()) return Result::Bad;
  out = v->get<std::string>();
  return Result::Ok;
}

} // namespace game
