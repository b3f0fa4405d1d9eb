// Building the macro tree from a folder listing held in memory: what is left is the walk, the sort and the
// nodes, without the disk.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "library/macro_tree.h"
#include "support/iconv_text_codec.h"

namespace {

using namespace tapwright;

// Ends in a backslash, as do the keys Spread builds from it. The map is searched by exact text, so
// a folder asked for without that backslash or in another case would not be found.
constexpr std::string_view kMacro = "C:\\Tapwright\\Macro\\";

class MemoryFolders final : public FileSystem {
 public:
  PathKind GetPathKind(std::string_view) override { return PathKind::kMissing; }
  bool IsReadOnly(std::string_view) override { return false; }
  std::optional<std::string> ReadFileBytes(std::string_view) override { return std::nullopt; }
  WriteOutcome ReplaceFileBytes(std::string_view, std::string_view) override { return {}; }
  WriteOutcome CreateFolder(std::string_view) override { return {}; }
  // Returns a copy of the stored listing, so the cost of copying the entries is part of the
  // measured time.
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override {
    const auto found = listings.find(std::string(folder));
    if (found == listings.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::vector<FolderEntry>> listings;
};

// Pads to six digits, so 42 after "folder" gives "folder000042" and text order equals number
// order. n must lie between 0 and 999999: with a seventh digit the unsigned subtraction wraps
// round and the string constructor throws.
std::string Numbered(const char* prefix, int n) {
  std::string number = std::to_string(n);
  return prefix + std::string(6 - number.size(), '0') + number;
}

// files spread over folders sub-folders of the macro folder, the names in no order.
MemoryFolders Spread(int files, int folders) {
  MemoryFolders memory;
  // This reference stays valid while the loop adds further folders, because inserting into a
  // std::map does not move its existing elements.
  std::vector<FolderEntry>& top = memory.listings[std::string(kMacro)];
  for (int f = 0; f < folders; ++f) {
    const std::string name = Numbered("folder", f);
    top.push_back({name, PathKind::kFolder});
    std::vector<FolderEntry>& inside = memory.listings[std::string(kMacro) + name + "\\"];
    for (int i = 0; i < files / folders; ++i) {
      // 7919 shares no factor with the 50 files a folder gets in the registered runs, so each
      // number from 0 to 49 comes up once, out of order: i = 0, 1, 2, 3 gives 0, 19, 38, 7. The
      // prefix changes case on every other file, so a sort has to deal with mixed case too.
      inside.push_back({Numbered(i % 2 == 0 ? "Macro" : "macro", (i * 7919) % (files / folders)) + ".tpw",
                        PathKind::kFile});
    }
  }
  return memory;
}

// The counterpart to Spread: one flat folder whose names are already in ascending order.
MemoryFolders Sorted(int files) {
  MemoryFolders memory;
  std::vector<FolderEntry>& top = memory.listings[std::string(kMacro)];
  for (int i = 0; i < files; ++i) top.push_back({Numbered("m", i) + ".txt", PathKind::kFile});
  return memory;
}

// Takes the finished listings, so generating the names stays outside the timed loop.
void Build(benchmark::State& state, MemoryFolders memory) {
  testing::IconvTextCodec codec;
  std::size_t nodes = 0;
  for (auto _ : state) {
    const std::vector<MacroTreeNode> tree = BuildMacroTree(memory, codec, kMacro, true);
    nodes = tree.size();
    benchmark::DoNotOptimize(tree.data());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_FilesInFolders(benchmark::State& state) {
  Build(state, Spread(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
// Both runs put 50 files in each folder, so only the number of folders grows.
BENCHMARK(BM_FilesInFolders)->Args({10000, 200})->Args({100000, 2000})->Unit(benchmark::kMillisecond);

void BM_SortedNames(benchmark::State& state) { Build(state, Sorted(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_SortedNames)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
