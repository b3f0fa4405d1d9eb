#include "library/macro_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/iconv_text_codec.h"

namespace tapwright {
namespace {

using Image = MacroTreeImage;

FolderEntry Folder(std::string name, bool hidden = false, bool system = false) {
  return {std::move(name), PathKind::kFolder, hidden, system};
}
FolderEntry File(std::string name, bool hidden = false, bool system = false) {
  return {std::move(name), PathKind::kFile, hidden, system};
}

// Listings the test writes, in the order it writes them (a real file system need not sort them), or made
// on the fly for folders the test cannot write out one by one.
class ScriptedFolders final : public FileSystem {
 public:
  PathKind GetPathKind(std::string_view) override { return PathKind::kMissing; }
  bool IsReadOnly(std::string_view) override { return false; }
  std::optional<std::string> ReadFileBytes(std::string_view) override { return std::nullopt; }
  WriteOutcome ReplaceFileBytes(std::string_view, std::string_view) override { return {}; }
  WriteOutcome CreateFolder(std::string_view) override { return {}; }
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override {
    if (generate) return generate(folder);
    listed.emplace_back(folder);
    const auto found = listings.find(std::string(folder));
    if (found == listings.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::string, std::vector<FolderEntry>> listings;
  std::function<std::optional<std::vector<FolderEntry>>(std::string_view)> generate;
  std::vector<std::string> listed;
};

// Counts the keys the sort asks for.
class CountingCodec final : public TextCodec {
 public:
  std::string DecodeCp932(std::string_view bytes) override { return inner_.DecodeCp932(bytes); }
  std::optional<std::string> EncodeCp932(std::string_view text) override { return inner_.EncodeCp932(text); }
  std::string CaseInsensitiveSortKey(std::string_view text) override {
    ++keys;
    return inner_.CaseInsensitiveSortKey(text);
  }
  int keys = 0;

 private:
  testing::IconvTextCodec inner_;
};

constexpr std::string_view kMacro = "C:\\Tapwright\\Macro\\";

class MacroTreeTest : public ::testing::Test {
 public:
  std::vector<MacroTreeNode> Build(bool withIcons = true, std::string_view folder = kMacro) {
    return BuildMacroTree(files, codec, folder, withIcons);
  }
  static std::vector<std::string> Texts(const std::vector<MacroTreeNode>& nodes) {
    std::vector<std::string> texts;
    for (const MacroTreeNode& node : nodes) texts.push_back(node.text);
    return texts;
  }

  ScriptedFolders files;
  CountingCodec codec;
};

TEST_F(MacroTreeTest, SubFoldersComeFirstInListingOrderEachFollowedByItsContentThenTheSortedFiles) {
  // The hidden and system flags remove the files secret.txt and boot.ini from the tree, but the
  // folders .hidden and sys stay, with their content.
  files.listings["C:\\Tapwright\\Macro\\"] = {File("b.tpw"),
                                              File("A.txt"),
                                              Folder("zeta"),
                                              File("c.txt"),
                                              Folder("alpha"),
                                              File("secret.txt", true),
                                              File("boot.ini", false, true),
                                              Folder(".hidden", true),
                                              Folder("sys", false, true)};
  files.listings["C:\\Tapwright\\Macro\\zeta\\"] = {File("z2.txt"), Folder("inner"), File("Z1.txt")};
  files.listings["C:\\Tapwright\\Macro\\zeta\\inner\\"] = {File("deep.tpw")};
  files.listings["C:\\Tapwright\\Macro\\alpha\\"] = {};
  files.listings["C:\\Tapwright\\Macro\\.hidden\\"] = {File("h.txt")};
  files.listings["C:\\Tapwright\\Macro\\sys\\"] = {};

  // Keys number the nodes in the order they are added, so a parent index matches the number in the
  // parent's key: h.txt has parent 6, and F6 is .hidden. Z1.txt comes after deep.tpw because a
  // folder's own files wait until its sub-folders are complete.
  const std::vector<MacroTreeNode> expected = {
      {"F0", "zeta", -1, Image::kFolder, Image::kOpenFolder},
      {"F1", "inner", 0, Image::kFolder, Image::kOpenFolder},
      {"F2", "deep.tpw", 1, Image::kFile, Image::kFile},
      {"F3", "Z1.txt", 0, Image::kFile, Image::kFile},
      {"F4", "z2.txt", 0, Image::kFile, Image::kFile},
      {"F5", "alpha", -1, Image::kFolder, Image::kOpenFolder},
      {"F6", ".hidden", -1, Image::kFolder, Image::kOpenFolder},
      {"F7", "h.txt", 6, Image::kFile, Image::kFile},
      {"F8", "sys", -1, Image::kFolder, Image::kOpenFolder},
      {"F9", "A.txt", -1, Image::kFile, Image::kFile},
      {"F10", "b.tpw", -1, Image::kFile, Image::kFile},
      {"F11", "c.txt", -1, Image::kFile, Image::kFile},
  };
  EXPECT_EQ(Build(true), expected);

  std::vector<MacroTreeNode> withoutPictures = expected;
  for (MacroTreeNode& node : withoutPictures) node.image = node.selectedImage = Image::kNone;
  EXPECT_EQ(Build(false), withoutPictures);
}

TEST_F(MacroTreeTest, TheNewFileOfASaveThatNeverTookTheOldOnesPlaceIsNotListed) {
  // What a save killed half-way leaves beside the macros, in the forms the system gives such names, and
  // names that only look like one.
  files.listings["C:\\Tapwright\\Macro\\"] = {File("tpw1A2B.tmp"),  File("tpwa.tmp"),     File("TPW0f.TMP"),
                                              File("tpw12345.tmp"), File("tpw.tmp"),      File("tpwxyz.tmp"),
                                              File("mytpw1.tmp"),   File("tpw1.tmp.txt"), File("tpw1.txt"),
                                              Folder("tpw2.tmp")};
  files.listings["C:\\Tapwright\\Macro\\tpw2.tmp\\"] = {File("tpw3.tmp"), File("a.txt")};
  EXPECT_EQ(Texts(Build()),
            (std::vector<std::string>{"tpw2.tmp", "a.txt", "mytpw1.tmp", "tpw.tmp", "tpw1.tmp.txt",
                                      "tpw1.txt", "tpw12345.tmp", "tpwxyz.tmp"}));
}

TEST_F(MacroTreeTest, TheMacroFolderIsListedWithOrWithoutItsFinalBackslash) {
  files.listings["C:\\Tapwright\\Macro\\"] = {Folder("sub"), File("a.txt")};
  files.listings["C:\\Tapwright\\Macro\\sub\\"] = {File("b.txt")};
  const std::vector<std::string> texts = {"sub", "b.txt", "a.txt"};
  for (std::string_view folder : {"C:\\Tapwright\\Macro\\", "C:\\Tapwright\\Macro"}) {
    // Without this the second spelling would be compared with the calls of both rounds.
    files.listed.clear();
    EXPECT_EQ(Texts(Build(true, folder)), texts) << folder;
    EXPECT_EQ(files.listed,
              (std::vector<std::string>{"C:\\Tapwright\\Macro\\", "C:\\Tapwright\\Macro\\sub\\"}))
        << folder;
  }
}

TEST_F(MacroTreeTest, AFolderThatCannotBeListedIsAnEmptyBranchAndAMissingMacroFolderAnEmptyTree) {
  EXPECT_TRUE(Build().empty());

  // The folder "locked" has no listing of its own, so asking for it fails; its node was already
  // earned from the parent's listing and stays.
  files.listings["C:\\Tapwright\\Macro\\"] = {Folder("locked"), Folder("open"), File("a.txt")};
  files.listings["C:\\Tapwright\\Macro\\open\\"] = {File("b.txt")};
  const std::vector<MacroTreeNode> nodes = Build();
  EXPECT_EQ(Texts(nodes), (std::vector<std::string>{"locked", "open", "b.txt", "a.txt"}));
  EXPECT_EQ(nodes[2].parent, 1) << "the next folder goes on after the one that failed";
  EXPECT_EQ(nodes[3].parent, -1);
}

TEST_F(MacroTreeTest, FileNamesSortInTheLocalesOrderWithLetterCaseIgnoredAndEqualNamesKeepTheirOrder) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  };
  // Names that differ just in case count as equal and keep the order given: a.txt stays before
  // A.TXT, and full-width Ｂ before ｂ. Digits compare one by one, not as numbers, so 10.txt
  // precedes 2.txt.
  const Case cases[] = {
      {{"b.tpw", "A.txt", "c.txt"}, {"A.txt", "b.tpw", "c.txt"}},
      {{"a.txt", "B.txt", "A.TXT", "b.txt"}, {"a.txt", "A.TXT", "B.txt", "b.txt"}},
      {{"Ｂ.txt", "2.txt", "ｂ.txt", "10.txt"}, {"10.txt", "2.txt", "Ｂ.txt", "ｂ.txt"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = c.names;
    SortFileNames(names, codec);
    EXPECT_EQ(names, c.sorted) << c.names.size();
  }
}

TEST_F(MacroTreeTest, TwentyThousandNamesInOrderOrInReverseSortWithOneKeyEach) {
  constexpr int kCount = 20000;
  std::vector<std::string> ascending;
  for (int i = 0; i < kCount; ++i) {
    std::string number = std::to_string(i);
    // Padding to five digits, as in m00042.tpw, makes number order and name order agree; unpadded,
    // m10 would sort before m2.
    ascending.push_back("m" + std::string(5 - number.size(), '0') + number + ".tpw");
  }
  std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // Input already in order, or in reverse, is what drives a simple quicksort to quadratic time.
  for (const std::vector<std::string>* input : {&ascending, &descending}) {
    std::vector<FolderEntry> entries;
    for (const std::string& name : *input) entries.push_back(File(name));
    files.listings["C:\\Tapwright\\Macro\\"] = entries;
    codec.keys = 0;
    EXPECT_EQ(Texts(Build()), ascending);
    // One key per name means keys are made before sorting. Making them inside the comparison would
    // ask for several per name, around 14 comparisons each at this size.
    EXPECT_EQ(codec.keys, kCount);
  }
}

TEST_F(MacroTreeTest, AVeryDeepChainOfFoldersIsWalkedWithoutOneCallPerLevel) {
  // Every folder holds the next folder and a file; a walk that recursed once per level would run out of
  // stack long before the end.
  constexpr std::size_t kDepth = 100000;
  files.generate = [](std::string_view folder) -> std::optional<std::vector<FolderEntry>> {
    // Each level adds "d\" to the path, two characters, so the depth follows from the length: 19
    // characters is the macro folder itself, 23 is depth 2.
    const std::size_t depth = (folder.size() - kMacro.size()) / 2;
    if (depth == kDepth) return std::vector<FolderEntry>{File("end.txt")};
    return std::vector<FolderEntry>{File("f.txt"), Folder("d")};
  };
  const std::vector<MacroTreeNode> nodes = Build();
  // One folder node and one f.txt for each of the kDepth levels, plus end.txt at the bottom, make
  // 200001.
  ASSERT_EQ(nodes.size(), 2 * kDepth + 1);
  EXPECT_EQ(nodes[0].text, "d");
  // The folders fill indexes 0 to kDepth - 1, each the parent of the next, because no file is
  // added until the walk has reached the bottom.
  EXPECT_EQ(nodes[kDepth - 1].parent, static_cast<std::int32_t>(kDepth - 2));
  EXPECT_EQ(nodes[kDepth].text, "end.txt");
  EXPECT_EQ(nodes[kDepth].parent, static_cast<std::int32_t>(kDepth - 1));
  // Files go in as their folders are finished, the deepest first.
  EXPECT_EQ(nodes[kDepth + 1].parent, static_cast<std::int32_t>(kDepth - 2));
  EXPECT_EQ(nodes.back().text, "f.txt");
  EXPECT_EQ(nodes.back().parent, -1);
  EXPECT_EQ(MacroTreeFullPath(nodes, 2), "d\\d\\d");
}

TEST(MacroTreePaths, ANodesPathJoinsTheCaptionsFromTheTopAndItsDiskPathPutsTheMacroFolderBefore) {
  const std::vector<MacroTreeNode> nodes = {
      {"F0", "tools", -1}, {"F1", "web", 0}, {"F2", "ログイン.tpw", 1}, {"F3", "a.txt", -1}};
  struct Case {
    std::int32_t node;
    std::string fullPath;
  };
  // Node 2 is traced upwards through parents 1 and 0 until -1 ends the climb. A folder's path gets
  // no final backslash.
  const Case cases[] = {{0, "tools"}, {1, "tools\\web"}, {2, "tools\\web\\ログイン.tpw"}, {3, "a.txt"}};
  for (const Case& c : cases) {
    EXPECT_EQ(MacroTreeFullPath(nodes, c.node), c.fullPath) << c.node;
    EXPECT_EQ(MacroTreeDiskPath(nodes, "C:\\Tapwright\\Macro\\", c.node),
              "C:\\Tapwright\\Macro\\" + c.fullPath);
    // The macro folder may come without its final backslash; exactly one separator must stand
    // between it and the node's path.
    EXPECT_EQ(MacroTreeDiskPath(nodes, "C:\\Tapwright\\Macro", c.node),
              "C:\\Tapwright\\Macro\\" + c.fullPath);
  }
}

TEST(MacroTreeRows, TheRowsNodeIsTheFirstFoundAtTheFourPointsAlongIt) {
  struct Case {
    const char* name;
    // The leftmost point, in twips, from which the caption is found; 0 for none.
    std::int32_t captionFrom;
    std::vector<std::int32_t> tried;
    std::optional<std::int32_t> node;
  };
  // With a caption from 700 the points 100 and 450 miss and 750 hits, so 1050 is not tried. A
  // caption that starts at 1100 lies beyond the last point and is not found.
  const Case cases[] = {
      {"a top-level node", 100, {100}, 7},
      {"an indented one", 700, {100, 450, 750}, 7},
      {"a deeply indented one", 1000, {100, 450, 750, 1050}, 7},
      {"deeper than the last point", 1100, {100, 450, 750, 1050}, std::nullopt},
      {"no node in the row", 0, {100, 450, 750, 1050}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> tried;
    const auto nodeAt = [&](std::int32_t x, std::int32_t y) -> std::optional<std::int32_t> {
      tried.push_back(x);
      EXPECT_EQ(y, 485) << c.name;
      if (c.captionFrom == 0 || x < c.captionFrom) return std::nullopt;
      return 7;
    };
    EXPECT_EQ(MacroTreeRowAt(485, nodeAt), c.node) << c.name;
    // Comparing the points as well as the result catches a search that goes on after a hit or
    // takes them in another order.
    EXPECT_EQ(tried, c.tried) << c.name;
  }
}

}  // namespace
}  // namespace tapwright
