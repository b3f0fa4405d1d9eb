/*
 * Shows the system's open, save and folder dialogs, asks before a file is replaced, and hands file
 * operations such as deletion to the shell. Text comes in as UTF-8, is widened for the system
 * calls, and chosen paths go back as UTF-8. The open and save dialogs share one request object
 * whose structure points into strings it owns, so it has to live until the dialog closes. Shell
 * operations work on NUL-separated lists of paths instead of single ones.
 */
#include "platform/win32/win32_file_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <string>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// Room for the longest path the system allows, not the 256 characters of old, which would cut long paths.
constexpr DWORD kPathBufferLength = 32768;

// OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY; the save dialog adds OFN_OVERWRITEPROMPT.
constexpr DWORD kOpenFlags = 0x1804;
constexpr DWORD kSaveFlags = 0x1806;
// BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE
constexpr UINT kFolderFlags = 0x45;

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// The pointer belongs to text, which must outlive its use. Null makes the dialog choose its
// default title or folder.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// Description and pattern of every entry, each followed by a NUL, and one more NUL at the end.
std::wstring FilterText(const DialogFilter& filter) {
  // The pair "Text" and "*.txt" becomes Text, NUL, *.txt, NUL, NUL. The NULs are added as single
  // characters because appending the literal L"\0" would add nothing.
  std::wstring text;
  for (const FilterPair& pair : filter) {
    text += Utf8ToWide(pair.description);
    text += L'\0';
    text += Utf8ToWide(pair.pattern);
    text += L'\0';
  }
  text += L'\0';
  return text;
}

// The parts of a file dialog call that the open and the save dialog share, alive for the call.
class FileDialogCall {
 public:
  FileDialogCall(WindowHandle owner, std::string_view title, const DialogFilter& filter,
                 std::int32_t filterIndex, std::string_view initialFolder, DWORD flags)
      : filter_(FilterText(filter)),
        title_(Utf8ToWide(title)),
        initialFolder_(Utf8ToWide(initialFolder)),
        file_(kPathBufferLength, L'\0') {
    // The structure stores bare pointers into this object's strings, so the strings must stay
    // unchanged and in place while the dialog runs.
    dialog_.lStructSize = sizeof dialog_;
    dialog_.hwndOwner = ToHwnd(owner);
    dialog_.hInstance = GetModuleHandleW(nullptr);
    dialog_.lpstrFilter = filter.empty() ? nullptr : filter_.c_str();
    // Filter entries count from 1, so 0 and negative values select the first: -1 gives 1, 3 stays
    // 3.
    dialog_.nFilterIndex = filterIndex > 0 ? static_cast<DWORD>(filterIndex) : 1;
    // The buffer starts as all NULs, so no file name is preset, and receives the chosen path. Its
    // length is counted in characters, not bytes.
    dialog_.lpstrFile = file_.data();
    dialog_.nMaxFile = kPathBufferLength;
    dialog_.lpstrInitialDir = OrNull(initialFolder_);
    dialog_.lpstrTitle = OrNull(title_);
    dialog_.Flags = flags;
  }

  OPENFILENAMEW* get() { return &dialog_; }
  // Going through c_str() ends the path at its first NUL; the whole string would carry the rest of
  // the buffer along.
  std::string Path() const { return WideToUtf8(std::wstring_view(file_.c_str())); }
  // The dialog writes the user's choice of filter back into the structure, so this is meaningful
  // after the call.
  std::int32_t FilterIndex() const { return static_cast<std::int32_t>(dialog_.nFilterIndex); }

 private:
  std::wstring filter_;
  std::wstring title_;
  std::wstring initialFolder_;
  std::wstring file_;
  OPENFILENAMEW dialog_{};
};

// Owns an item list that the shell allocated and frees it exactly once, hence no copying.
// CoTaskMemFree accepts null, so a cancelled dialog needs no special case.
class IdList {
 public:
  explicit IdList(PIDLIST_ABSOLUTE list) : list_(list) {}
  ~IdList() { CoTaskMemFree(list_); }
  IdList(const IdList&) = delete;
  IdList& operator=(const IdList&) = delete;

  PIDLIST_ABSOLUTE get() const { return list_; }

 private:
  PIDLIST_ABSOLUTE list_;
};

// Paths separated by NUL, as the shell takes a list: each followed by a NUL, the whole by one more.
std::optional<std::wstring> ShellPathList(std::string_view paths) {
  std::optional<std::wstring> list = paths.empty() ? std::wstring() : Utf8ToWideExact(paths);
  if (!list) return std::nullopt;
  // One NUL ends the last path and one ends the list. Empty input becomes just these two.
  list->append(2, L'\0');
  return list;
}

}  // namespace

std::string Win32FileDialogs::ShowOpenDialog(WindowHandle owner, std::string_view title,
                                             const DialogFilter& filter, std::int32_t filterIndex,
                                             std::string_view initialFolder) {
  FileDialogCall call(owner, title, filter, filterIndex, initialFolder, kOpenFlags);
  // Cancelling and a failed dialog both end here with an empty path.
  if (!GetOpenFileNameW(call.get())) return {};
  return call.Path();
}

std::optional<SaveDialogResult> Win32FileDialogs::ShowSaveDialogRaw(WindowHandle owner,
                                                                    std::string_view title,
                                                                    const DialogFilter& filter,
                                                                    std::int32_t filterIndex,
                                                                    std::string_view initialFolder) {
  FileDialogCall call(owner, title, filter, filterIndex, initialFolder, kSaveFlags);
  if (!GetSaveFileNameW(call.get())) return std::nullopt;
  return SaveDialogResult{call.Path(), call.FilterIndex()};
}

bool Win32FileDialogs::ConfirmReplace(WindowHandle owner, std::string_view title, std::string_view path) {
  const std::optional<std::wstring> systemPath = Utf8ToWideExact(path);
  // True means go ahead. The question is asked only when an existing file, not a folder, is found
  // under the path.
  if (!systemPath) return true;
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  const std::wstring text = *systemPath + L" は既に存在します。\r\n上書きしますか？";
  const std::wstring caption = Utf8ToWide(title);
  // "No" is the default button, so pressing Enter by reflex does not overwrite the file.
  return MessageBoxW(ToHwnd(owner), text.c_str(), caption.c_str(),
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

std::string Win32FileDialogs::ShowFolderDialog(WindowHandle owner, std::string_view title) {
  const std::wstring wideTitle = Utf8ToWide(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = ToHwnd(owner);
  browse.lpszTitle = wideTitle.c_str();
  browse.ulFlags = kFolderFlags;
  const IdList chosen(SHBrowseForFolderW(&browse));
  if (chosen.get() == nullptr) return {};
  std::wstring path(kPathBufferLength, L'\0');
  // This variant takes the buffer's length, so the path may exceed MAX_PATH. It fails for shell
  // items that have no file system path.
  if (!SHGetPathFromIDListEx(chosen.get(), path.data(), kPathBufferLength, GPFIDL_DEFAULT)) return {};
  return WideToUtf8(std::wstring_view(path.c_str()));
}

std::int32_t Win32FileDialogs::ShellFileOperation(WindowHandle owner, std::string_view from,
                                                  std::string_view to, std::int32_t operation) {
  const std::optional<std::wstring> fromList = ShellPathList(from);
  const std::optional<std::wstring> toList = ShellPathList(to);
  if (!fromList || !toList) return ERROR_INVALID_NAME;
  SHFILEOPSTRUCTW request{};
  request.hwnd = ToHwnd(owner);
  request.wFunc = static_cast<UINT>(operation);
  request.pFrom = fromList->c_str();
  request.pTo = operation == FO_DELETE ? nullptr : toList->c_str();
  // The destination list is read as one target for each source, in the same order, not as a single
  // folder for all.
  request.fFlags = FOF_MULTIDESTFILES;
  return SHFileOperationW(&request);
}

}  // namespace tapwright
