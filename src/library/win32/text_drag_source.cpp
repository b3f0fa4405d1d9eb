#include "library/win32/text_drag_source.h"

#include <ole2.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "platform/win32/com_object.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// A copy of bytes in a movable global block, as a storage medium hands it over.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  // The caller owns the block returned; on failure nothing stays allocated.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  return memory;
}

// The first call measures and the second fills. Passing the size leaves the terminator out of the
// count, and an empty text gives length 0, which skips the second call. Characters the code page
// lacks are replaced by a substitute.
std::string ToAnsi(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), ansi.data(), length, nullptr,
                        nullptr);
  }
  return ansi;
}

class TextData final : public ComObject<IDataObject, IID_IDataObject> {
 public:
  explicit TextData(std::string_view text) : unicode_(Utf8ToWide(text)), ansi_(ToAnsi(unicode_)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) noexcept override {
    if (format == nullptr || medium == nullptr) return E_INVALIDARG;
    // Past this check the format is one of the two offered, so the choice below needs no third
    // case.
    const HRESULT offered = QueryGetData(format);
    if (offered != S_OK) return offered;
    // The added 1 copies the terminating null that both formats need: "ab" takes 6 bytes as UTF-16
    // and 3 as ANSI.
    const HGLOBAL memory = format->cfFormat == CF_UNICODETEXT
                               ? GlobalCopy(unicode_.c_str(), (unicode_.size() + 1) * sizeof(wchar_t))
                               : GlobalCopy(ansi_.c_str(), ansi_.size() + 1);
    if (memory == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // Null here hands the block to the receiver, who frees it with ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) noexcept override {
    if (format == nullptr) return E_INVALIDARG;
    if (format->cfFormat != CF_UNICODETEXT && format->cfFormat != CF_TEXT) return DV_E_FORMATETC;
    // tymed is a set of flags, so a caller that accepts several media passes when a global block
    // is among them.
    if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) noexcept override {
    if (out != nullptr) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) noexcept override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept override {
    if (formats == nullptr) return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // UTF-16 comes first, as targets commonly take the first format they can use; -1 stands for
    // the whole content.
    std::array<FORMATETC, 2> offered = {{{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                                         {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}}};
    // The enumerator keeps its own copy of the array, so the local one may go.
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) noexcept override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) noexcept override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) noexcept override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  // Private, so the object cannot live on the stack or be deleted from outside; Release ends it.
  ~TextData() override = default;

  // Must stay declared before ansi_, which the constructor converts from it.
  std::wstring unicode_;
  std::string ansi_;
};

class LeftButtonDrag final : public ComObject<IDropSource, IID_IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) noexcept override {
    // Escape is tested first, so it cancels even when the button is let go at the same moment.
    if (escape != FALSE) return DRAGDROP_S_CANCEL;
    if ((keys & MK_LBUTTON) == 0) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) noexcept override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  ~LeftButtonDrag() override = default;
};

}  // namespace

DWORD DragText(std::string_view text) {
  const ComRef<TextData> data(new (std::nothrow) TextData(text));
  const ComRef<LeftButtonDrag> source(new (std::nothrow) LeftButtonDrag());
  DWORD effect = DROPEFFECT_NONE;
  if (data && source && DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &effect) != DRAGDROP_S_DROP) {
    effect = DROPEFFECT_NONE;
  }
  return effect;
}

}  // namespace tapwright
