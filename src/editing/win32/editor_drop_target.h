#pragma once
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <functional>
#include <optional>

#include "editing/editor_drop.h"
#include "platform/win32/com_object.h"

namespace tapwright {

// The files of a shell drop block, as WM_DROPFILES and CF_HDROP carry them.
EditorDrop DropOfFiles(HDROP drop);
// Files (CF_HDROP), else Unicode text, else ANSI text; nothing when the data holds none of them.
std::optional<EditorDrop> DropOfData(IDataObject* data);

// Accepts files and text dragged onto the script editor, while `accepting` says so, and hands each drop to a
// callback. Reference counted as COM wants; the editor holds one reference and clears the callbacks before it
// goes away.
class EditorDropTarget final : public ComObject<IDropTarget, IID_IDropTarget> {
 public:
  EditorDropTarget(std::function<void(const EditorDrop&)> onDrop, std::function<bool()> accepting);
  void Disconnect() {
    onDrop_ = nullptr;
    accepting_ = nullptr;
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) noexcept override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) noexcept override;
  HRESULT STDMETHODCALLTYPE DragLeave() noexcept override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) noexcept override;

 private:
  ~EditorDropTarget() override = default;

  bool acceptable_ = false;
  std::function<void(const EditorDrop&)> onDrop_;
  std::function<bool()> accepting_;
};

}  // namespace tapwright
