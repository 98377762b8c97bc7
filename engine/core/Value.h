#pragma once
// The argument of a call by method name (sendMessage, tween callbacks): any value, converted to what the
// method takes.
#include <any>
#include <optional>
#include <string>
#include <type_traits>

namespace engine {

using Value = std::any;

namespace detail {
template <class T>
std::optional<T> numericFrom(const Value& v) {
  if (auto p = std::any_cast<int>(&v)) return static_cast<T>(*p);
  if (auto p = std::any_cast<float>(&v)) return static_cast<T>(*p);
  if (auto p = std::any_cast<double>(&v)) return static_cast<T>(*p);
  if (auto p = std::any_cast<long>(&v)) return static_cast<T>(*p);
  if (auto p = std::any_cast<long long>(&v)) return static_cast<T>(*p);
  if (auto p = std::any_cast<bool>(&v)) return static_cast<T>(*p);
  return std::nullopt;
}
}  // namespace detail

// Converts a Value to T: exact type, numeric widening or narrowing, C strings to std::string;
// an empty Value gives T{}. Returns nullopt when nothing fits.
template <class T>
std::optional<T> valueAs(const Value& v) {
  if (!v.has_value()) {
    if constexpr (std::is_default_constructible_v<T>) return T{};
    return std::nullopt;
  }
  if (auto p = std::any_cast<T>(&v)) return *p;
  if constexpr (std::is_arithmetic_v<T>) return detail::numericFrom<T>(v);
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto p = std::any_cast<const char*>(&v)) return std::string(*p);
  }
  return std::nullopt;
}

}  // namespace engine
