#pragma once
// JSON records. A record lists its serialised fields once, in declaration order:
//
//   struct Tile { int TileId = 0; float X = 0; std::vector<int> Links; QV_FIELDS(TileId, X, Links) };
//
// Writing keeps that order; reading leaves absent members at their defaults, ignores unknown
// members and members of the wrong type, and can read over an existing object. Enumerations
// are integers. A type with its own text form specialises JsonTraits<T>. Nothing here throws.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quorvane::Engine {

// --- field list macro ---------------------------------------------------------------------
#define QV_JSON_PARENS ()
#define QV_JSON_EXPAND(...) QV_JSON_EXPAND3(QV_JSON_EXPAND3(QV_JSON_EXPAND3(QV_JSON_EXPAND3(__VA_ARGS__))))
#define QV_JSON_EXPAND3(...) QV_JSON_EXPAND2(QV_JSON_EXPAND2(QV_JSON_EXPAND2(QV_JSON_EXPAND2(__VA_ARGS__))))
#define QV_JSON_EXPAND2(...) QV_JSON_EXPAND1(QV_JSON_EXPAND1(QV_JSON_EXPAND1(QV_JSON_EXPAND1(__VA_ARGS__))))
#define QV_JSON_EXPAND1(...) __VA_ARGS__
#define QV_JSON_FOR_EACH(macro, ...) __VA_OPT__(QV_JSON_EXPAND(QV_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define QV_JSON_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(QV_JSON_FOR_EACH_AGAIN QV_JSON_PARENS(macro, __VA_ARGS__))
#define QV_JSON_FOR_EACH_AGAIN() QV_JSON_FOR_EACH_HELPER
#define QV_JSON_VISIT_FIELD(name) qvVisitor(#name, qvSelf.name);

// Declares the serialised fields of a record, in order. For a JSON name that differs from the
// member, write VisitFieldsOf by hand with qvVisitor("json name", qvSelf.Member).
#define QV_FIELDS(...)                                           \
  template <class QvSelf, class QvVisitor>                       \
  static void VisitFieldsOf(QvSelf& qvSelf, QvVisitor& qvVisitor) { \
    QV_JSON_FOR_EACH(QV_JSON_VISIT_FIELD, __VA_ARGS__)           \
  }

namespace Json {

using Value = nlohmann::ordered_json;

}  // namespace Json

// Specialise for a type with its own JSON form: static Json::Value ToJson(const T&) and
// static bool FromJson(const Json::Value&, T&).
template <class T, class Enable = void>
struct JsonTraits;

namespace Json {

template <class T>
Value ToValue(const T& value);
template <class T>
bool FromValue(const Value& json, T& value);

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T, class = void>
struct HasTraits : std::false_type {};
template <class T>
struct HasTraits<T, std::void_t<decltype(JsonTraits<T>::ToJson(std::declval<const T&>()))>> : std::true_type {};

template <class T, class = void>
struct HasFields : std::false_type {};
struct NullVisitor {
  template <class F>
  void operator()(const char*, F&) {}
};
template <class T>
struct HasFields<T, std::void_t<decltype(T::VisitFieldsOf(std::declval<T&>(), std::declval<NullVisitor&>()))>>
    : std::true_type {};

Value FloatToValue(double value, bool isFloat);

struct Writer {
  Value& Out;
  template <class F>
  void operator()(const char* name, const F& field) {
    Out[name] = ToValue(field);
  }
};

struct Reader {
  const Value& In;
  template <class F>
  void operator()(const char* name, F& field) {
    auto it = In.find(name);
    if (it == In.end() || it->is_null()) return;
    // A member of the wrong type keeps its default, like an absent one.
    F parsed = field;
    if (FromValue(*it, parsed)) field = std::move(parsed);
  }
};

}  // namespace Detail

template <class T>
Value ToValue(const T& value) {
  if constexpr (Detail::HasTraits<T>::value) {
    return JsonTraits<T>::ToJson(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return Value(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Value(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return Detail::FloatToValue(static_cast<double>(value), std::is_same_v<T, float>);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Value(std::string(std::string_view(value)));
  } else if constexpr (Detail::IsVector<T>::value) {
    Value arr = Value::array();
    for (const auto& item : value) arr.push_back(ToValue(item));
    return arr;
  } else if constexpr (Detail::IsStringMap<T>::value) {
    Value obj = Value::object();
    for (const auto& [k, v] : value) obj[k] = ToValue(v);
    return obj;
  } else if constexpr (Detail::IsOptional<T>::value) {
    return value ? ToValue(*value) : Value(nullptr);
  } else if constexpr (Detail::HasFields<T>::value) {
    Value obj = Value::object();
    Detail::Writer w{obj};
    T::VisitFieldsOf(value, w);
    return obj;
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: add QV_FIELDS or JsonTraits");
  }
}

template <class T>
bool FromValue(const Value& json, T& value) {
  if constexpr (Detail::HasTraits<T>::value) {
    return JsonTraits<T>::FromJson(json, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (json.is_boolean()) value = json.get<bool>();
    else if (json.is_number()) value = json.get<double>() != 0;
    else return false;
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!json.is_number()) return false;
    value = static_cast<T>(json.get<std::int64_t>());
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_integer()) value = static_cast<T>(json.get<std::int64_t>());
    else if (json.is_number_float()) value = static_cast<T>(json.get<double>());
    else return false;
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) return false;
    value = static_cast<T>(json.get<double>());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
  } else if constexpr (Detail::IsVector<T>::value) {
    if (!json.is_array()) return false;
    T result;
    result.reserve(json.size());
    for (const auto& item : json) {
      typename T::value_type v{};
      if (FromValue(item, v)) result.push_back(std::move(v));
    }
    value = std::move(result);
    return true;
  } else if constexpr (Detail::IsStringMap<T>::value) {
    if (!json.is_object()) return false;
    T result;
    for (auto it = json.begin(); it != json.end(); ++it) {
      typename T::mapped_type v{};
      if (FromValue(it.value(), v)) result.emplace(it.key(), std::move(v));
    }
    value = std::move(result);
    return true;
  } else if constexpr (Detail::IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    typename T::value_type v{};
    if (!FromValue(json, v)) return false;
    value = std::move(v);
    return true;
  } else if constexpr (Detail::HasFields<T>::value) {
    if (!json.is_object()) return false;
    Detail::Reader r{json};
    T::VisitFieldsOf(value, r);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: add QV_FIELDS or JsonTraits");
  }
}

// The outcome of reading a text: ok, or a one-line reason such as
// "JSON parse error at byte 17: unexpected '}'".
struct ReadResult {
  bool Ok = true;
  std::string Error;
  explicit operator bool() const { return Ok; }
};

ReadResult Parse(std::string_view text, Value& out);
std::string Dump(const Value& value, bool pretty = false);

template <class T>
std::string ToText(const T& value, bool pretty = false) {
  return Dump(ToValue(value), pretty);
}

// Reads over an existing object: members absent from the text keep their current values.
template <class T>
ReadResult FromTextOverwrite(std::string_view text, T& value) {
  Value json;
  auto result = Parse(text, json);
  if (!result) return result;
  if (!FromValue(json, value)) return {false, "JSON value does not have the expected shape"};
  return {};
}

template <class T>
std::optional<T> FromText(std::string_view text, std::string* error = nullptr) {
  T value{};
  auto result = FromTextOverwrite(text, value);
  if (!result) {
    if (error) *error = result.Error;
    return std::nullopt;
  }
  return value;
}

}  // namespace Json
}  // namespace Quorvane::Engine
