/*
 * Calls members of COM objects by name and turns the answers into C++ values. The getters,
 * PutProperty and CallMethod go through InvokeWith, which looks up the member's id, lays out the
 * arguments and makes the call. The getters then accept only the VARIANT type they ask for. The
 * Variant holding a result clears it when the getter returns, so what is handed out must be a copy
 * or a reference of its own.
 */
#include "platform/win32/win32_dispatch.h"

#include <vector>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

std::optional<DISPID> MemberId(IDispatch* object, std::wstring_view member) {
  // GetIDsOfNames wants a terminated, writable string, and a string_view promises neither.
  std::wstring name(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return std::nullopt;
  return id;
}

// The texts of a failed call's exception, which the caller owns and nobody shows.
class ExceptionInfo {
 public:
  ExceptionInfo() = default;
  // The structure starts zeroed and SysFreeString accepts null, so this also works when the call
  // succeeded or filled in only some of the texts.
  ~ExceptionInfo() {
    ::SysFreeString(info_.bstrSource);
    ::SysFreeString(info_.bstrDescription);
    ::SysFreeString(info_.bstrHelpFile);
  }
  ExceptionInfo(const ExceptionInfo&) = delete;
  ExceptionInfo& operator=(const ExceptionInfo&) = delete;

  EXCEPINFO* get() { return &info_; }

 private:
  EXCEPINFO info_{};
};

std::optional<Variant> InvokeWith(IDispatch* object, std::wstring_view member, WORD kind,
                                  std::span<Variant> arguments, DISPID* namedId) {
  if (object == nullptr) return std::nullopt;
  const std::optional<DISPID> id = MemberId(object, member);
  if (!id) return std::nullopt;
  // Invoke takes the arguments last first. The copies are shallow: the caller's variants keep owning them.
  std::vector<VARIANTARG> reversed;
  reversed.reserve(arguments.size());
  // For a call with (1, 2, 3) the array holds 3, 2, 1.
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
    reversed.push_back(argument->value());
  }
  DISPPARAMS parameters{};
  parameters.rgvarg = reversed.empty() ? nullptr : reversed.data();
  parameters.cArgs = static_cast<UINT>(reversed.size());
  // Points at the caller's variable, which must live until Invoke returns; null for calls other
  // than a property put.
  parameters.rgdispidNamedArgs = namedId;
  parameters.cNamedArgs = namedId != nullptr ? 1 : 0;
  Variant result;
  ExceptionInfo exception;
  UINT badArgument = 0;
  if (FAILED(object->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result.get(),
                            exception.get(), &badArgument))) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

Variant Variant::Int(std::int32_t value) {
  Variant v;
  v.value_.vt = VT_I4;
  v.value_.lVal = value;
  return v;
}

Variant Variant::Bool(bool value) {
  Variant v;
  // VARIANT_TRUE is -1, not 1, so a C++ bool must not be stored directly.
  v.value_.vt = VT_BOOL;
  v.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

std::optional<Variant> Variant::Text(std::string_view utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  // Passing the length keeps any null characters inside the text.
  const BSTR text = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (text == nullptr) return std::nullopt;
  Variant v;
  v.value_.vt = VT_BSTR;
  v.value_.bstrVal = text;
  return v;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    ::VariantClear(&value_);
    // The bitwise copy takes over the string or object; the source must then be made empty, or
    // both would free it.
    value_ = other.value_;
    ::VariantInit(&other.value_);
  }
  return *this;
}

std::optional<std::string> GetText(IDispatch* object, std::wstring_view member) {
  const std::optional<Variant> result = InvokeWith(object, member, DISPATCH_PROPERTYGET, {}, nullptr);
  if (!result || result->value().vt != VT_BSTR) return std::nullopt;
  const BSTR text = result->value().bstrVal;
  // A null BSTR is the empty string.
  return WideToUtf8(std::wstring_view(text != nullptr ? text : L"", ::SysStringLen(text)));
}

std::optional<bool> GetBool(IDispatch* object, std::wstring_view member) {
  const std::optional<Variant> result = InvokeWith(object, member, DISPATCH_PROPERTYGET, {}, nullptr);
  if (!result || result->value().vt != VT_BOOL) return std::nullopt;
  return result->value().boolVal != VARIANT_FALSE;
}

std::optional<std::int32_t> GetInt(IDispatch* object, std::wstring_view member) {
  const std::optional<Variant> result = InvokeWith(object, member, DISPATCH_PROPERTYGET, {}, nullptr);
  // No conversion is made: a number that arrives as VT_I2 or VT_R8 gives nothing.
  if (!result || result->value().vt != VT_I4) return std::nullopt;
  return result->value().lVal;
}

ComRef<IDispatch> GetDispatch(IDispatch* object, std::wstring_view member, WORD kind,
                              std::span<Variant> arguments) {
  const std::optional<Variant> result = InvokeWith(object, member, kind, arguments, nullptr);
  if (!result || result->value().vt != VT_DISPATCH) return ComRef<IDispatch>();
  // Share adds a reference, because result releases its own on return. A null object pointer gives
  // an empty ComRef.
  return ComRef<IDispatch>::Share(result->value().pdispVal);
}

bool PutProperty(IDispatch* object, std::wstring_view member, Variant value) {
  // A property put names its one argument as the value being put.
  DISPID putId = DISPID_PROPERTYPUT;
  // Success is all that counts here, not what the call answers. The span borrows value, which is
  // cleared when this function ends.
  return InvokeWith(object, member, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1), &putId).has_value();
}

bool CallMethod(IDispatch* object, std::wstring_view member) {
  return InvokeWith(object, member, DISPATCH_METHOD, {}, nullptr).has_value();
}

}  // namespace tapwright
