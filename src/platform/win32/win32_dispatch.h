#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/win32/com_object.h"

namespace tapwright {

// A VARIANT that owns what it holds.
class Variant {
 public:
  Variant() { ::VariantInit(&value_); }
  static Variant Int(std::int32_t value);
  static Variant Bool(bool value);
  // Nothing when the system has no memory for the string.
  static std::optional<Variant> Text(std::string_view utf8);
  ~Variant() { ::VariantClear(&value_); }
  Variant(Variant&& other) noexcept : value_(other.value_) { ::VariantInit(&other.value_); }
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  const VARIANT& value() const { return value_; }
  VARIANT* get() { return &value_; }

 private:
  VARIANT value_;
};

// Late-bound calls by member name, through IDispatch alone, as a script engine makes them. Arguments are in
// the order the member takes them. Every call answers nothing (or false) when the object has no such member,
// refuses the call, or answers with something else than asked for; none of them throws or shows anything.
// A property that is a string.
std::optional<std::string> GetText(IDispatch* object, std::wstring_view member);
// A property that is a truth value.
std::optional<bool> GetBool(IDispatch* object, std::wstring_view member);
// A property that is a 32-bit integer.
std::optional<std::int32_t> GetInt(IDispatch* object, std::wstring_view member);
// A property, or the answer of a method, that is an object.
ComRef<IDispatch> GetDispatch(IDispatch* object, std::wstring_view member, WORD kind,
                              std::span<Variant> arguments = {});
bool PutProperty(IDispatch* object, std::wstring_view member, Variant value);
// A method without arguments, whatever it answers.
bool CallMethod(IDispatch* object, std::wstring_view member);

}  // namespace tapwright
