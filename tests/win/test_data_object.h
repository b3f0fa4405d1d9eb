#pragma once
#include <windows.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/com_object.h"

namespace tapwright::testing {

// A data object as a drag source hands it over: a few clipboard formats, each a block of bytes in global
// memory.
class TestDataObject final : public ComObject<IDataObject, IID_IDataObject> {
 public:
  TestDataObject() = default;
  void Add(CLIPFORMAT format, std::string bytes) { formats_[format] = std::move(bytes); }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) noexcept override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) noexcept override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) noexcept override {
    if (out != nullptr) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) noexcept override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** out) noexcept override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) noexcept override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) noexcept override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) noexcept override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  ~TestDataObject() override = default;
  std::map<CLIPFORMAT, std::string> formats_;
};

// A shell drop block (DROPFILES followed by the paths, each ended by a NUL, and a final NUL) in global
// memory, as WM_DROPFILES and CF_HDROP carry it.
std::string DropFilesBlock(const std::vector<std::wstring>& paths);
HGLOBAL GlobalCopy(const std::string& bytes);

}  // namespace tapwright::testing
