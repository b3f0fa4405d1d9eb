#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tapwright {

// One counted reference to a COM object, released at the end of its life.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Keeps a reference of its own to object, which may be null.
  static ComRef Share(T* object) {
    if (object != nullptr) object->AddRef();
    ComRef ref;
    ref.object_ = object;
    return ref;
  }
  ~ComRef() { Reset(); }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Where a function that hands out a reference puts it; whatever was held before is released first.
  T** Receive() {
    Reset();
    return &object_;
  }

 private:
  void Reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }
  T* object_ = nullptr;
};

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
