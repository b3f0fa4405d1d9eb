#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tapwright {

// A list view of rows in columns (report style, whole rows selected), each row with a hidden tag of text.
// Texts are UTF-8.
class ReportList {
 public:
  // columns: the headers with their widths at 96 dpi. False when the list could not be made.
  bool Create(HWND parent, int id, const std::vector<std::pair<std::string_view, int>>& columns);
  HWND Window() const { return window_; }
  // Shows the columns in this order of their indices.
  void SetColumnOrder(const std::vector<int>& order);
  // Column widths for this dpi.
  void ScaleColumns(int dpi);

  int Count() const;
  // The texts of one row, one a column.
  std::vector<std::string> Row(int index) const;
  const std::string& Tag(int index) const { return tags_[static_cast<std::size_t>(index)]; }
  void Add(const std::vector<std::string>& texts, std::string tag = {});
  void Set(int index, const std::vector<std::string>& texts, std::string tag = {});
  void Remove(int index);
  // The first selected row.
  std::optional<std::int32_t> Selected() const;
  void Select(int index);
  // The row under a point of the screen.
  std::optional<std::int32_t> RowAt(POINT screen) const;

 private:
  void SetTexts(int index, const std::vector<std::string>& texts);

  HWND window_ = nullptr;
  std::vector<int> widths_;
  // One a row, in the rows' order.
  std::vector<std::string> tags_;
};

}  // namespace tapwright
