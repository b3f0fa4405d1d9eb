/*
 * Builds a small dialog template in memory and runs it as a modal dialog. ShowOptionsPlaceholder
 * writes the header first and then one record per control, in the order in which the system reads
 * them. The item count given to the constructor therefore has to equal the number of AddItem calls
 * that follow.
 */
#include "shell/win32/options_placeholder.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tapwright {
namespace {

constexpr int kMessageId = 100;

// An in-memory dialog template: DLGTEMPLATE and DLGITEMTEMPLATE records, each on a DWORD boundary, with
// their texts as UTF-16 right behind them.
class DialogTemplate {
 public:
  DialogTemplate(std::wstring_view caption, short width, short height, WORD itemCount) {
    DLGTEMPLATE header{};
    header.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header.cdit = itemCount;
    header.cx = width;
    header.cy = height;
    Append(&header, sizeof header);
    AppendWord(0);  // no menu
    AppendWord(0);  // the dialog class
    AppendText(caption);
    // DS_SETFONT makes the system read a point size and a face name right after the caption, so
    // these two appends go with that style.
    AppendWord(9);
    AppendText(L"MS UI Gothic");
  }

  void AddItem(WORD atom, std::wstring_view text, DWORD style, short x, short y, short width, short height,
               WORD id) {
    // The 18-byte header and the texts can end on an odd word; an even word count is a DWORD
    // boundary.
    Align();
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = width;
    item.cy = height;
    item.id = id;
    Append(&item, sizeof item);
    // 0xFFFF says that the next word is a class atom and not the start of a class name.
    AppendWord(0xFFFF);
    AppendWord(atom);
    AppendText(text);
    AppendWord(0);  // no creation data
  }

  // The pointer holds only until the next append, which may move the vector's storage.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Append(const void* data, std::size_t bytes) {
    const auto* from = static_cast<const WORD*>(data);
    words_.insert(words_.end(), from, from + bytes / sizeof(WORD));
  }
  void AppendWord(WORD word) { words_.push_back(word); }
  void AppendText(std::wstring_view text) {
    for (wchar_t unit : text) words_.push_back(static_cast<WORD>(unit));
    words_.push_back(0);
  }
  void Align() {
    if (words_.size() % 2 != 0) words_.push_back(0);
  }

  std::vector<WORD> words_;
};

INT_PTR CALLBACK PlaceholderProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept {
  if (message == WM_INITDIALOG) return TRUE;
  // Esc and the caption's close button arrive as IDCANCEL too.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void ShowOptionsPlaceholder(HWND owner) {
  DialogTemplate dialog(L"Tapwright オプション", 200, 70, 2);
  dialog.AddItem(0x0082, L"オプションの設定画面は準備中です。", SS_LEFT, 10, 12, 180, 20, kMessageId);
  dialog.AddItem(0x0080, L"閉じる", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 46, 50, 16, IDOK);
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, PlaceholderProcedure, 0);
}

}  // namespace tapwright
