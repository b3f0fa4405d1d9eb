#include "platform/win32/ui/report_list.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"

namespace tapwright {

bool ReportList::Create(HWND parent, int id, const std::vector<std::pair<std::string_view, int>>& columns) {
  window_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return false;
  SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring header = Utf8ToWide(columns[i].first);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = header.data();
    column.cx = columns[i].second;
    column.iSubItem = static_cast<int>(i);
    SendMessageW(window_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    widths_.push_back(columns[i].second);
  }
  return true;
}

void ReportList::SetColumnOrder(const std::vector<int>& order) {
  SendMessageW(window_, LVM_SETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
}

void ReportList::ScaleColumns(int dpi) {
  for (std::size_t i = 0; i < widths_.size(); ++i)
    SendMessageW(window_, LVM_SETCOLUMNWIDTH, i, MulDiv(widths_[i], dpi, 96));
}

int ReportList::Count() const { return static_cast<int>(SendMessageW(window_, LVM_GETITEMCOUNT, 0, 0)); }

std::vector<std::string> ReportList::Row(int index) const {
  std::vector<std::string> texts;
  for (std::size_t column = 0; column < widths_.size(); ++column) {
    // A long path must come back whole, or Apply would store it cut: the buffer grows until the text fits.
    std::wstring text(256, L'\0');
    for (;;) {
      LVITEMW item{};
      item.iSubItem = static_cast<int>(column);
      item.pszText = text.data();
      item.cchTextMax = static_cast<int>(text.size());
      const auto copied = static_cast<std::size_t>(SendMessageW(
          window_, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
      if (copied + 1 < text.size()) {
        text.resize(copied);
        break;
      }
      text.assign(text.size() * 2, L'\0');
    }
    texts.push_back(WideToUtf8(text));
  }
  return texts;
}

void ReportList::SetTexts(int index, const std::vector<std::string>& texts) {
  for (std::size_t column = 0; column < texts.size() && column < widths_.size(); ++column) {
    std::wstring text = Utf8ToWide(texts[column]);
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = text.data();
    SendMessageW(window_, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
}

void ReportList::Add(const std::vector<std::string>& texts, std::string tag) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = Count();
  item.pszText = const_cast<wchar_t*>(L"");
  const auto index =
      static_cast<int>(SendMessageW(window_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (index < 0) return;
  tags_.insert(tags_.begin() + index, std::move(tag));
  SetTexts(index, texts);
}

void ReportList::Set(int index, const std::vector<std::string>& texts, std::string tag) {
  if (index < 0 || index >= Count()) return;
  SetTexts(index, texts);
  tags_[static_cast<std::size_t>(index)] = std::move(tag);
}

void ReportList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  if (SendMessageW(window_, LVM_DELETEITEM, static_cast<WPARAM>(index), 0) != 0)
    tags_.erase(tags_.begin() + index);
}

std::optional<std::int32_t> ReportList::Selected() const {
  const auto index =
      static_cast<int>(SendMessageW(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (index < 0) return std::nullopt;
  return index;
}

void ReportList::Select(int index) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  SendMessageW(window_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

std::optional<std::int32_t> ReportList::RowAt(POINT screen) const {
  LVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(window_, &hit.pt);
  const auto index = static_cast<int>(SendMessageW(window_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (index < 0) return std::nullopt;
  return index;
}

}  // namespace tapwright
