#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tapwright {

// Pictures of the tree's image list; kNone when the tree shows none.
enum class MacroTreeImage : std::int32_t { kNone = 0, kFolder = 1, kOpenFolder = 2, kFile = 3 };

// One node of the macro tree. Nodes come in the order they are added, which is the order the tree shows
// them in: a node's index is the number in its key.
struct MacroTreeNode {
  // "F" and the number of nodes added before it.
  std::string key;
  // The file's or folder's name.
  std::string text;
  // The index of the containing folder's node; -1 for what lies directly in the macro folder.
  std::int32_t parent = -1;
  MacroTreeImage image = MacroTreeImage::kNone;
  MacroTreeImage selectedImage = MacroTreeImage::kNone;
  friend bool operator==(const MacroTreeNode&, const MacroTreeNode&) = default;
};

// The items of the tree's pop-up menu "ツリーポップアップ", numbered as the menu lists them.
enum class TreeMenuItem : std::int32_t { kCopyFullPath = 0, kDelete = 1, kOpenMacroFolder = 2 };

enum class TreeMouseButton : std::int32_t { kLeft = 1, kRight = 2 };

// The macro folder (a path with or without a final backslash) as tree nodes: in every folder first its
// sub-folders, in the listing's order, each directly followed by its own content, then its files sorted by
// SortFileNames. Hidden and system files are left out, and so are the new files of a save that never took
// the old one's place (IsReplacementFileName); hidden and system folders are shown. A folder that
// cannot be listed is an empty branch, a missing macro folder an empty tree. However deep the folders
// nest, the walk uses no more of the call stack.
std::vector<MacroTreeNode> BuildMacroTree(FileSystem& files, TextCodec& codec, std::string_view macroFolder,
                                          bool withIcons);

// Ascending in the locale's order with letter case ignored; names that compare equal keep their order.
void SortFileNames(std::vector<std::string>& names, TextCodec& codec);

// The captions from the top-level node down to this one, joined with backslashes: the node's path inside
// the macro folder.
std::string MacroTreeFullPath(const std::vector<MacroTreeNode>& nodes, std::int32_t node);
// The file or folder behind the node.
std::string MacroTreeDiskPath(const std::vector<MacroTreeNode>& nodes, std::string_view macroFolder,
                              std::int32_t node);

// The node at a point of the tree, in twips; nothing when there is none.
using MacroTreeHitTest = std::function<std::optional<std::int32_t>(std::int32_t xTwips, std::int32_t yTwips)>;
// The node of the row at this height: the first found at a few points along the row, so that a click
// anywhere in it counts, right of a short caption or left of a deeply indented one.
std::optional<std::int32_t> MacroTreeRowAt(std::int32_t yTwips, const MacroTreeHitTest& nodeAt);

}  // namespace tapwright
