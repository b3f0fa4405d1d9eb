#pragma once
#include <string>
#include <vector>

namespace tapwright {

// What was dropped on the script editor: files (their full paths, UTF-8, in the order given) or a text.
struct EditorDrop {
  enum class Kind { kFiles, kText };
  Kind kind = Kind::kText;
  std::vector<std::string> files;
  std::string text;
  friend bool operator==(const EditorDrop&, const EditorDrop&) = default;
};

}  // namespace tapwright
