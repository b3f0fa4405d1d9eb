#pragma once
#include <cstdint>
#include <optional>

namespace tapwright {

// What the options dialog changes on the main window at once when it applies.
class OptionsTarget {
 public:
  virtual ~OptionsTarget() = default;
  // The editor's font size in points, as the editor has it now.
  virtual std::int32_t EditorFontSize() = 0;
  virtual void SetEditorFontSize(std::int32_t points) = 0;
  // Shows the editor and the splitter with this layout (0 line numbers and ruler, 1 line numbers, 2 plain;
  // nothing keeps the layout it has), or hides both; then lays the window out again.
  virtual void ShowEditor(std::optional<std::int32_t> layout) = 0;
  virtual void HideEditor() = 0;
  // The keys that, held during a recording, record mouse movement and clicks; 0 for none.
  virtual void SetRecordingKeys(std::uint16_t moveKey, std::uint16_t clickKey) = 0;
};

}  // namespace tapwright
