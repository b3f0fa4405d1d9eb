#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tapwright::testing {

// One Invoke as the object received it.
struct DispatchCall {
  std::wstring member;
  WORD kind = 0;
  // As Invoke has them, the last argument first, each as "I4 1", "BSTR text", "BOOL -1" and so on.
  std::vector<std::wstring> arguments;
  std::vector<DISPID> named;
  friend bool operator==(const DispatchCall&, const DispatchCall&) = default;
};

void PrintTo(const DispatchCall& call, std::ostream* out);

// An object reached only through IDispatch, with the members a test gives it and nothing else. Names are
// matched exactly, letter case included. It lives as long as the test keeps it: the count of references
// others hold is only watched, so a test can see that every one it handed out came back.
class FakeDispatch final : public IDispatch {
 public:
  // Answers one call: S_OK with the result filled in, or the error to return.
  using Member = std::function<HRESULT(const DISPPARAMS& parameters, WORD kind, VARIANT* result)>;

  FakeDispatch() = default;
  FakeDispatch(const FakeDispatch&) = delete;
  FakeDispatch& operator=(const FakeDispatch&) = delete;

  void Define(const std::wstring& name, Member member);
  const std::vector<DispatchCall>& calls() const { return calls_; }
  // References held by others right now.
  long references() const { return references_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID interfaceId, LCID locale, WORD kind,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override;

 private:
  std::vector<std::wstring> names_;
  std::vector<Member> members_;
  std::vector<DispatchCall> calls_;
  long references_ = 0;
};

// Members made of a value: each answers a property get without arguments and refuses everything else.
FakeDispatch::Member TextProperty(std::wstring value);
FakeDispatch::Member IntProperty(std::int32_t value);
// object may be null: a property that holds no object.
FakeDispatch::Member ObjectProperty(FakeDispatch* object);

}  // namespace tapwright::testing
