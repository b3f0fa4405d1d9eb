/*
 * A scripted IDispatch that lets a test see exactly how a caller uses an automation object. Define
 * adds a member under a name, GetIDsOfNames turns the name into an id, and Invoke records the call
 * in calls_ and then lets the member answer. The property makers at the end build members for
 * plain reads.
 */
#include "fake_dispatch.h"

#include <ostream>

namespace tapwright::testing {
namespace {

// Type and value together, so that I4 1 and BOOL -1 (VARIANT_TRUE) stay distinct. Other types show
// only their number.
std::wstring Describe(const VARIANT& v) {
  switch (v.vt) {
    case VT_I4: return L"I4 " + std::to_wstring(v.lVal);
    case VT_BOOL: return L"BOOL " + std::to_wstring(v.boolVal);
    case VT_BSTR:
      // The length comes from the BSTR itself, which keeps embedded nulls; it is 0 for a null one.
      return L"BSTR " + std::wstring(v.bstrVal != nullptr ? v.bstrVal : L"", SysStringLen(v.bstrVal));
    default: return L"VT " + std::to_wstring(v.vt);
  }
}

// Tests the bit, not equality, since callers may combine a property read with DISPATCH_METHOD.
bool IsPlainGet(const DISPPARAMS& parameters, WORD kind) {
  return (kind & DISPATCH_PROPERTYGET) != 0 && parameters.cArgs == 0 && parameters.cNamedArgs == 0;
}

}  // namespace

void PrintTo(const DispatchCall& call, std::ostream* out) {
  *out << "{" << std::string(call.member.begin(), call.member.end()) << " kind " << call.kind << " (";
  for (const std::wstring& argument : call.arguments) {
    // Only the ASCII part is legible here; the comparison itself is exact.
    for (const wchar_t c : argument) *out << (c < 128 ? static_cast<char>(c) : '?');
    *out << ";";
  }
  *out << ") named";
  for (const DISPID id : call.named) *out << " " << id;
  *out << "}";
}

// The position in both vectors makes the id, so they must grow together: the first member gets 1,
// the second 2.
void FakeDispatch::Define(const std::wstring& name, Member member) {
  names_.push_back(name);
  members_.push_back(std::move(member));
}

HRESULT FakeDispatch::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (!IsEqualIID(id, IID_IUnknown) && !IsEqualIID(id, IID_IDispatch)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

ULONG FakeDispatch::AddRef() { return static_cast<ULONG>(++references_); }

// Only counts and never deletes, so the fake's lifetime stays with whoever created it.
ULONG FakeDispatch::Release() { return static_cast<ULONG>(--references_); }

HRESULT FakeDispatch::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT FakeDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT FakeDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count != 1) return E_INVALIDARG;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == names[0]) {
      ids[0] = static_cast<DISPID>(i + 1);
      return S_OK;
    }
  }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT FakeDispatch::Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                             EXCEPINFO*, UINT*) {
  if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
  DispatchCall call{names_[id - 1], kind, {}, {}};
  // COM passes arguments last first, and they are recorded that way: a call with (1, 2) gives "I4
  // 2", "I4 1".
  for (UINT i = 0; i < parameters->cArgs; ++i) call.arguments.push_back(Describe(parameters->rgvarg[i]));
  for (UINT i = 0; i < parameters->cNamedArgs; ++i) call.named.push_back(parameters->rgdispidNamedArgs[i]);
  // Recorded before the member runs, so calls that it refuses are kept too.
  calls_.push_back(call);
  if (result != nullptr) VariantInit(result);
  // Stands in when the caller wants no result, so members can write without a null check;
  // VariantClear then frees what they left.
  VARIANT ignored;
  VariantInit(&ignored);
  const HRESULT answer = members_[id - 1](*parameters, kind, result != nullptr ? result : &ignored);
  VariantClear(&ignored);
  return answer;
}

FakeDispatch::Member TextProperty(std::wstring value) {
  return [value](const DISPPARAMS& parameters, WORD kind, VARIANT* result) {
    if (!IsPlainGet(parameters, kind)) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return S_OK;
  };
}

FakeDispatch::Member IntProperty(std::int32_t value) {
  return [value](const DISPPARAMS& parameters, WORD kind, VARIANT* result) {
    if (!IsPlainGet(parameters, kind)) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_I4;
    result->lVal = value;
    return S_OK;
  };
}

FakeDispatch::Member ObjectProperty(FakeDispatch* object) {
  return [object](const DISPPARAMS& parameters, WORD kind, VARIANT* result) {
    if (!IsPlainGet(parameters, kind)) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    // The result carries a reference of its own, which the caller gives back when clearing the
    // VARIANT. A null object yields an empty VT_DISPATCH.
    if (object != nullptr) object->AddRef();
    return S_OK;
  };
}

}  // namespace tapwright::testing
