/*
 * Serves stored byte blocks through the COM data object interface and builds the block for dropped
 * files. GetData lets QueryGetData decide first, then hands out a copy.
 */
#include "test_data_object.h"

#include <shlobj.h>

#include <cstring>

namespace tapwright::testing {

HRESULT TestDataObject::QueryGetData(FORMATETC* format) noexcept {
  if (format == nullptr) return E_INVALIDARG;
  // tymed is a set of bits: a caller may accept several media, and global memory has to be among
  // them.
  if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
  return formats_.count(format->cfFormat) != 0 ? S_OK : DV_E_FORMATETC;
}

HRESULT TestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) noexcept {
  if (format == nullptr || medium == nullptr) return E_INVALIDARG;
  if (const HRESULT held = QueryGetData(format); held != S_OK) return held;
  const HGLOBAL memory = GlobalCopy(formats_[format->cfFormat]);
  if (memory == nullptr) return E_OUTOFMEMORY;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = memory;
  // With no release object, ReleaseStgMedium frees the memory itself, so the receiver owns its
  // copy.
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

std::string DropFilesBlock(const std::vector<std::wstring>& paths) {
  DROPFILES header{};
  // The list starts right after the header. For the one path C:\a that is 20 bytes of header and 6
  // wide characters, 32 bytes in all.
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
  return block;
}

HGLOBAL GlobalCopy(const std::string& bytes) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return nullptr;
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

}  // namespace tapwright::testing
