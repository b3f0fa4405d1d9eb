/*
 * Turns what is dragged onto the editor into an EditorDrop and passes it to a callback. DragEnter
 * looks at the data and keeps its verdict in acceptable_, which DragOver can only withdraw; Drop
 * asks accepting_ afresh and reads the data itself. Reading tries the richest format first,
 * through a DataBlock that holds the memory just long enough to copy from it.
 */
#include "editing/win32/editor_drop_target.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

FORMATETC FormatOf(CLIPFORMAT format) { return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool Holds(IDataObject* data, CLIPFORMAT format) {
  FORMATETC wanted = FormatOf(format);
  return data != nullptr && data->QueryGetData(&wanted) == S_OK;
}

bool HoldsSomethingWeTake(IDataObject* data) {
  return Holds(data, CF_HDROP) || Holds(data, CF_UNICODETEXT) || Holds(data, CF_TEXT);
}

// The data of one format as a global memory block, released when this goes away.
class DataBlock {
 public:
  DataBlock(IDataObject* data, CLIPFORMAT format) {
    FORMATETC wanted = FormatOf(format);
    got_ = data->GetData(&wanted, &medium_) == S_OK && medium_.tymed == TYMED_HGLOBAL;
    // A call that succeeded with another kind of medium still has to be released; got_ stays
    // false, so the destructor leaves it alone.
    if (!got_ && medium_.tymed != TYMED_NULL) ReleaseStgMedium(&medium_);
  }
  ~DataBlock() {
    if (got_) ReleaseStgMedium(&medium_);
  }
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;

  HGLOBAL memory() const { return got_ ? medium_.hGlobal : nullptr; }

 private:
  STGMEDIUM medium_{};
  bool got_ = false;
};

// Text up to its terminator, never past the end of the block.
template <typename Unit>
std::basic_string<Unit> TextOfBlock(HGLOBAL memory) {
  std::basic_string<Unit> text;
  if (const auto* units = static_cast<const Unit*>(GlobalLock(memory)); units != nullptr) {
    // The block may be larger than the text, so this is only a limit: 7 bytes hold at most 3
    // wchar_t units.
    const std::size_t most = GlobalSize(memory) / sizeof(Unit);
    std::size_t length = 0;
    while (length < most && units[length] != 0) ++length;
    text.assign(units, length);
    GlobalUnlock(memory);
  }
  return text;
}

}  // namespace

EditorDrop DropOfFiles(HDROP drop) {
  EditorDrop result{.kind = EditorDrop::Kind::kFiles};
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length asked for leaves out the terminator, which the copy writes too: a path of 8 units
    // gets a buffer of 9 and is cut back to 8.
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    result.files.push_back(WideToUtf8(path));
  }
  return result;
}

std::optional<EditorDrop> DropOfData(IDataObject* data) {
  if (data == nullptr) return std::nullopt;
  if (DataBlock files(data, CF_HDROP); files.memory() != nullptr) {
    // The paths are copied out before `files` releases the block.
    return DropOfFiles(static_cast<HDROP>(files.memory()));
  }
  if (DataBlock unicode(data, CF_UNICODETEXT); unicode.memory() != nullptr) {
    return EditorDrop{.kind = EditorDrop::Kind::kText,
                      .text = WideToUtf8(TextOfBlock<wchar_t>(unicode.memory()))};
  }
  if (DataBlock ansi(data, CF_TEXT); ansi.memory() != nullptr) {
    const std::optional<std::wstring> wide = BytesToWide(CP_ACP, TextOfBlock<char>(ansi.memory()), false);
    // Bytes that cannot be converted still make a text drop, with empty text.
    return EditorDrop{.kind = EditorDrop::Kind::kText, .text = WideToUtf8(wide.value_or(std::wstring()))};
  }
  return std::nullopt;
}

EditorDropTarget::EditorDropTarget(std::function<void(const EditorDrop&)> onDrop,
                                   std::function<bool()> accepting)
    : onDrop_(std::move(onDrop)), accepting_(std::move(accepting)) {}

HRESULT EditorDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) noexcept {
  // After Disconnect accepting_ is empty, and calling an empty std::function would throw, so it is
  // tested first.
  acceptable_ = accepting_ && accepting_() && HoldsSomethingWeTake(data);
  if (effect != nullptr) *effect = acceptable_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT EditorDropTarget::DragOver(DWORD, POINTL, DWORD* effect) noexcept {
  // The editor may have been locked since the drag came in.
  if (!accepting_ || !accepting_()) acceptable_ = false;
  if (effect != nullptr) *effect = acceptable_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT EditorDropTarget::DragLeave() noexcept {
  acceptable_ = false;
  return S_OK;
}

HRESULT EditorDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) noexcept {
  acceptable_ = false;
  std::optional<EditorDrop> drop;
  try {
    if (accepting_ && accepting_()) drop = DropOfData(data);
    if (drop && onDrop_) onDrop_(*drop);
  } catch (...) {
    // An exception must not leave a COM method, and here noexcept would end the program. The
    // source is told that nothing was taken.
    drop.reset();
  }
  if (effect != nullptr) *effect = drop ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

}  // namespace tapwright
