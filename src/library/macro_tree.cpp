#include "library/macro_tree.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "settings/program_paths.h"

namespace tapwright {
namespace {

constexpr std::array<std::int32_t, 4> kRowProbeTwips = {100, 450, 750, 1050};

// A folder whose content is being added: its listing, and how far its sub-folders have been walked.
struct PendingFolder {
  // The length of its path, which is the start of the builder's current path.
  std::size_t pathLength = 0;
  std::int32_t node = -1;
  std::vector<FolderEntry> entries;
  std::size_t next = 0;
};

std::string FolderPath(std::string_view folder) {
  std::string path(folder);
  if (!path.empty() && !path.ends_with('\\')) path += '\\';
  return path;
}

class TreeBuilder {
 public:
  TreeBuilder(FileSystem& files, TextCodec& codec, bool withIcons)
      : files_(files), codec_(codec), withIcons_(withIcons) {}

  std::vector<MacroTreeNode> Build(std::string_view macroFolder) {
    // Each folder's sub-folders are walked one at a time, each to its end, before the folder's files go
    // in: a stack of the folders under way keeps that order without one call per level.
    // One path grows and shrinks with the walk, so a deep chain of folders costs no copy per level.
    path_ = FolderPath(macroFolder);
    std::vector<PendingFolder> pending;
    Enter(pending, -1);
    while (!pending.empty()) {
      PendingFolder& folder = pending.back();
      while (folder.next < folder.entries.size() && folder.entries[folder.next].kind != PathKind::kFolder) {
        ++folder.next;
      }
      if (folder.next < folder.entries.size()) {
        const std::string& name = folder.entries[folder.next++].name;
        const std::int32_t node =
            Add(name, folder.node, Image(MacroTreeImage::kFolder), Image(MacroTreeImage::kOpenFolder));
        path_.resize(folder.pathLength);
        path_.append(name).push_back('\\');
        Enter(pending, node);
        continue;
      }
      AddFiles(folder);
      pending.pop_back();
    }
    return std::move(nodes_);
  }

 private:
  void Enter(std::vector<PendingFolder>& pending, std::int32_t node) {
    std::optional<std::vector<FolderEntry>> entries = files_.ListFolder(path_);
    if (!entries) return;
    pending.push_back({path_.size(), node, std::move(*entries), 0});
  }

  void AddFiles(const PendingFolder& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : folder.entries) {
      if (entry.kind != PathKind::kFolder && !entry.hidden && !entry.system &&
          !IsReplacementFileName(entry.name)) {
        names.push_back(entry.name);
      }
    }
    SortFileNames(names, codec_);
    const MacroTreeImage image = Image(MacroTreeImage::kFile);
    for (const std::string& name : names) Add(name, folder.node, image, image);
  }

  std::int32_t Add(const std::string& text, std::int32_t parent, MacroTreeImage image,
                   MacroTreeImage selectedImage) {
    const auto index = static_cast<std::int32_t>(nodes_.size());
    // append, not "F" + ...: GCC 12 takes a literal joined to a temporary for an overlapping copy
    // (-Wrestrict).
    nodes_.push_back({std::string("F").append(std::to_string(index)), text, parent, image, selectedImage});
    return index;
  }

  MacroTreeImage Image(MacroTreeImage image) const { return withIcons_ ? image : MacroTreeImage::kNone; }

  FileSystem& files_;
  TextCodec& codec_;
  bool withIcons_;
  std::string path_;
  std::vector<MacroTreeNode> nodes_;
};

}  // namespace

std::vector<MacroTreeNode> BuildMacroTree(FileSystem& files, TextCodec& codec, std::string_view macroFolder,
                                          bool withIcons) {
  return TreeBuilder(files, codec, withIcons).Build(macroFolder);
}

void SortFileNames(std::vector<std::string>& names, TextCodec& codec) {
  // One key per name, so the locale is asked n times rather than at every comparison.
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(codec.CaseInsensitiveSortKey(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (std::size_t index : order) sorted.push_back(std::move(names[index]));
  names = std::move(sorted);
}

std::string MacroTreeFullPath(const std::vector<MacroTreeNode>& nodes, std::int32_t node) {
  std::vector<std::int32_t> chain;
  for (std::int32_t at = node; at >= 0 && static_cast<std::size_t>(at) < nodes.size();
       at = nodes[at].parent) {
    chain.push_back(at);
    // Parents come before their children; anything else is not a tree this module made.
    if (nodes[at].parent >= at) break;
  }
  std::string path;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    if (!path.empty()) path += '\\';
    path += nodes[*at].text;
  }
  return path;
}

std::string MacroTreeDiskPath(const std::vector<MacroTreeNode>& nodes, std::string_view macroFolder,
                              std::int32_t node) {
  return JoinPath(macroFolder, MacroTreeFullPath(nodes, node));
}

std::optional<std::int32_t> MacroTreeRowAt(std::int32_t yTwips, const MacroTreeHitTest& nodeAt) {
  for (std::int32_t x : kRowProbeTwips) {
    if (std::optional<std::int32_t> node = nodeAt(x, yTwips)) return node;
  }
  return std::nullopt;
}

}  // namespace tapwright
