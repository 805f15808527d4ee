#pragma once
#include "engine/scene/Layers.h"

#include <fmt/format.h>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// How one member of a JSON object reads: missing (or null), read, or there but unusable.
enum class FieldRead { Absent, Ok, Bad };

/// One accepted name of a field that picks from a few values.
template <class E> struct FieldChoice {
  const char* name;
  E value;
};

/// Typed, checked reads of the members of one JSON object: the one way configured component
/// fields, asset files and save records are read.
///
/// A missing or null member leaves the target alone and answers false. A member of the wrong type,
/// or one that fails its check, is reported once (key and what is wrong) and also leaves the target
/// alone, so the field keeps its default. Nothing throws.
class FieldReader {
public:
  /// Receives each problem: the member's key and what is wrong with it.
  using Report = std::function<void(std::string_view key, const std::string& what)>;
  /// What a bad member means to the reader's caller: the field keeps its default (components), or
  /// the whole record is refused (asset and save records check Ok()); only the texts differ.
  enum class OnBad { KeepDefault, RefuseRecord };

  FieldReader(const nlohmann::json& j, Report report, OnBad onBad = OnBad::KeepDefault)
      : _j(j), _report(std::move(report)), _onBad(onBad) {}

  /// A reader for a record that is refused on its first problem, which goes to `error` as
  /// "'<key>' <what>" (later ones are left out: the first is the one to fix).
  static FieldReader ForRecord(const nlohmann::json& j, std::string& error) {
    return FieldReader(
        j,
        [&error](std::string_view key, const std::string& what) {
          if (error.empty()) error = fmt::format("'{0}' {1}", key, what);
        },
        OnBad::RefuseRecord);
  }

  const nlohmann::json& Json() const { return _j; }
  bool Has(const char* key) const { return _j.is_object() && _j.contains(key); }
  /// The member, or null when it is missing or null.
  const nlohmann::json* Member(const char* key) const { return Member(_j, key); }
  /// No problem was reported through this reader so far.
  bool Ok() const { return _problems == 0; }
  void Error(std::string_view key, const std::string& what) const {
    ++_problems;
    if (_report) _report(key, what);
  }

  template <class T> bool Get(const char* key, T& out) const {
    std::string why;
    switch (Read(_j, key, out, &why)) {
    case FieldRead::Ok:
      return true;
    case FieldRead::Bad:
      Error(key, why);
      return false;
    case FieldRead::Absent:
      break;
    }
    return false;
  }

  /// A number no smaller than `min`.
  template <class T> bool AtLeast(const char* key, T& out, std::type_identity_t<T> min) const {
    return Checked(
        key, out, [min](T v) { return v >= min; },
        min == T(0) ? std::string("must not be negative") : fmt::format("must be at least {0}", min));
  }
  /// A number larger than `floor`.
  template <class T> bool Above(const char* key, T& out, std::type_identity_t<T> floor) const {
    return Checked(
        key, out, [floor](T v) { return v > floor; }, fmt::format("must be above {0}", floor));
  }
  /// A number from `lo` to `hi`, both included.
  template <class T>
  bool InRange(const char* key, T& out, std::type_identity_t<T> lo, std::type_identity_t<T> hi) const {
    return Checked(
        key, out, [lo, hi](T v) { return v >= lo && v <= hi; }, fmt::format("must be from {0} to {1}", lo, hi));
  }

  /// One of a few values, written by name; with `byNumber` its number (the value's integer) too.
  template <class E>
  bool OneOf(const char* key, E& out, std::initializer_list<FieldChoice<E>> choices, bool byNumber = false) const {
    const nlohmann::json* v = Member(key);
    if (!v) return false;
    for (const FieldChoice<E>& c : choices) {
      const bool named = v->is_string() && v->get<std::string>() == c.name;
      const bool numbered = byNumber && (v->is_number_integer() || v->is_number_unsigned()) &&
                            v->get<int64_t>() == static_cast<int64_t>(c.value);
      if (named || numbered) {
        out = c.value;
        return true;
      }
    }
    Error(key, ChoicesText(choices, byNumber) + ", not " + v->dump() +
                   (_onBad == OnBad::KeepDefault ? KeptChoice(out, choices) : ""));
    return false;
  }

  /// A layer mask written as a number or as a list of layer names (["Obstacles", "Default"]).
  /// Unknown names are reported and left out; the known ones still count.
  bool Mask(const char* key, LayerMask& out) const;

  /// A text that must be there and not empty.
  bool Required(const char* key, std::string& out) const;

  /// The member, or null when it is missing or null.
  static const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }

  /// Reads one member without reporting. Whole numbers must fit the target; `why` gets the reason
  /// for a Bad read.
  template <class T>
  static FieldRead Read(const nlohmann::json& obj, const char* key, T& out, std::string* why = nullptr) {
    const nlohmann::json* v = Member(obj, key);
    if (!v) return FieldRead::Absent;
    return ReadValue(*v, out, why);
  }
  template <class T> static FieldRead ReadValue(const nlohmann::json& v, T& out, std::string* why = nullptr) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) return Bad(why, "must be true or false");
      out = v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (!Fits<T>(v)) return Bad(why, WholeNumberText<T>());
      out = v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!v.is_number()) return Bad(why, "must be a number");
      out = v.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) return Bad(why, "must be a text");
      out = v.get<std::string>();
    } else {
      try {
        out = v.get<T>();
      } catch (const std::exception& e) {
        return Bad(why, e.what());
      }
    }
    return FieldRead::Ok;
  }
  /// A whole number that fits in T.
  template <class T> static bool Fits(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return std::in_range<T>(v.get<uint64_t>());
    if (v.is_number_integer()) return std::in_range<T>(v.get<int64_t>());
    return false;
  }

private:
  static FieldRead Bad(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return FieldRead::Bad;
  }
  template <class T> static std::string WholeNumberText() {
    if constexpr (std::is_same_v<T, int32_t>) return "must be a 32-bit integer";
    return fmt::format("must be a whole number from {0} to {1}", std::numeric_limits<T>::min(),
                       std::numeric_limits<T>::max());
  }
  template <class T, class Check> bool Checked(const char* key, T& out, Check ok, const std::string& rule) const {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "checks are for numbers");
    T v = out;
    if (!Get(key, v)) return false;
    if (!ok(v)) {
      Error(key, _onBad == OnBad::KeepDefault ? fmt::format("{0}; keeping {1}", rule, out) : rule);
      return false;
    }
    out = v;
    return true;
  }
  template <class E> static std::string ChoicesText(std::initializer_list<FieldChoice<E>> choices, bool byNumber) {
    std::string names, numbers;
    size_t i = 0;
    for (const FieldChoice<E>& c : choices) {
      const char* sep = i == 0 ? "" : (i + 1 == choices.size() ? " or " : ", ");
      names += fmt::format("{0}\"{1}\"", sep, c.name);
      numbers += fmt::format("{0}{1}", sep, static_cast<int64_t>(c.value));
      ++i;
    }
    return "must be " + names + (byNumber ? " (" + numbers + ")" : "");
  }
  template <class E> static std::string KeptChoice(const E& out, std::initializer_list<FieldChoice<E>> choices) {
    for (const FieldChoice<E>& c : choices)
      if (c.value == out) return fmt::format("; keeping \"{0}\"", c.name);
    return {};
  }

  const nlohmann::json& _j;
  Report _report;
  OnBad _onBad;
  mutable int _problems = 0;
};

} // namespace engine
