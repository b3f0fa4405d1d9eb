// Prints what the macro tree costs under Wine from a real folder on disk: listing and building the nodes,
// and filling, refilling and closing the real tree control with them, in a shown and in a hidden window, next
// to a bare tree control given the same items. The host window passes notifications through the toolkit's
// reflection, as the main window does. Making the files is timed apart and counted in neither. Figures only;
// it never fails on time.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "library/macro_tree.h"
#include "library/win32/macro_tree_view.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_text_codec.h"
#include "temp_folder.h"

namespace {

using tapwright::testing::NowMs;

constexpr int kRounds = 3;
constexpr wchar_t kHostClass[] = L"TapwrightMacroTreeBenchHost";
// A host that reflects nothing, for the bare control.
constexpr wchar_t kBareHostClass[] = L"TapwrightMacroTreeBenchBareHost";

struct Case {
  const char* title;
  // 0: every file directly in the macro folder.
  int folders;
  int filesPerFolder;
  bool sortedNames;
};

std::string Numbered(const char* prefix, int n) {
  std::string number = std::to_string(n);
  return prefix + std::string(6 - std::min<std::size_t>(6, number.size()), '0') + number;
}

std::string FileName(const Case& c, int i) {
  if (c.sortedNames) return Numbered("m", i) + ".txt";
  // Both letter cases, the numbers in no order: the sort has work to do.
  return Numbered(i % 2 == 0 ? "Macro" : "macro", (i * 7919) % c.filesPerFolder) + ".tpw";
}

// False when a folder or file could not be made.
bool MakeFiles(const std::string& macroFolder, const Case& c) {
  if (!CreateDirectoryW(tapwright::Utf8ToWide(macroFolder).c_str(), nullptr)) return false;
  const int folders = std::max(c.folders, 1);
  for (int f = 0; f < folders; ++f) {
    std::string folder = macroFolder;
    if (c.folders > 0) {
      folder += "\\" + Numbered("folder", f);
      if (!CreateDirectoryW(tapwright::Utf8ToWide(folder).c_str(), nullptr)) return false;
    }
    for (int i = 0; i < c.filesPerFolder; ++i) {
      if (!tapwright::testing::WriteFileBytes(folder + "\\" + FileName(c, i), "")) return false;
    }
  }
  return true;
}

struct Listing {
  std::size_t entries = 0;
  // Whether every folder came back with its names in byte order, which the names on disk are made in when
  // sorted.
  bool inNameOrder = true;
  std::vector<std::string> fileNames;
};

// The same walk the tree makes, without the nodes: what the file system alone costs.
void ListAll(tapwright::FileSystem& files, const std::string& folder, Listing& listing) {
  const auto entries = files.ListFolder(folder);
  if (!entries) return;
  listing.entries += entries->size();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const tapwright::FolderEntry& entry = (*entries)[i];
    if (i > 0 && (*entries)[i - 1].name > entry.name) listing.inNameOrder = false;
    if (entry.kind == tapwright::PathKind::kFolder) {
      ListAll(files, folder + entry.name + "\\", listing);
    } else {
      listing.fileNames.push_back(entry.name);
    }
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double NodesPerSecond(std::size_t nodes, double ms) { return ms > 0 ? nodes * 1000.0 / ms : 0; }

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// As the main window does: what the controls send goes through the toolkit's reflection first.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NOTIFY) {
    if (LRESULT result = 0; tapwright::ReflectNotify(lParam, result)) return result;
  }
  if (message == WM_COMMAND && tapwright::ReflectCommand(wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeHost(bool visible, const wchar_t* className = kHostClass) {
  return CreateWindowExW(0, className, L"bench", WS_POPUP | (visible ? WS_VISIBLE : 0), 40, 40, 320, 600,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

struct FillFigures {
  double fillMs = 0;
  // The first repaint after the fill, as the message loop would do it.
  double paintMs = 0;
  // Filling a tree that already shows the same nodes, as a refresh does: the old items go first.
  double refillMs = 0;
  // Destroying the window with the tree full; compare with closing an empty window.
  double closeMs = 0;
  LRESULT count = 0;
};

FillFigures FillView(const std::vector<tapwright::MacroTreeNode>& nodes, bool visible) {
  const HWND host = MakeHost(visible);
  FillFigures figures;
  tapwright::MacroTreeView view;
  view.Create(host, 1);
  MoveWindow(view.Window(), 0, 0, 320, 600, TRUE);
  Pump();
  double start = NowMs();
  view.Show(nodes, true);
  figures.fillMs = NowMs() - start;
  figures.count = SendMessageW(view.Window(), TVM_GETCOUNT, 0, 0);
  start = NowMs();
  UpdateWindow(host);
  Pump();
  figures.paintMs = NowMs() - start;
  start = NowMs();
  view.Show(nodes, true);
  figures.refillMs = NowMs() - start;
  Pump();
  start = NowMs();
  DestroyWindow(host);
  Pump();
  figures.closeMs = NowMs() - start;
  return figures;
}

LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR) noexcept {
  return DefSubclassProc(window, message, wParam, lParam);
}

struct BareFigures {
  double fillMs = 0;
  // The same items again after emptying the tree, as the macro tree's refill does.
  double refillMs = 0;
  // Destroying the host with the tree full.
  double closeMs = 0;
};

// The same items straight into a bare tree control in a host that reflects nothing, captions converted
// beforehand: what the control alone costs, and with a subclass that does nothing, what passing each message
// through comctl32's subclassing adds.
BareFigures FillBareControl(const std::vector<tapwright::MacroTreeNode>& nodes, bool visible,
                            bool subclassed) {
  std::vector<std::wstring> captions;
  captions.reserve(nodes.size());
  for (const tapwright::MacroTreeNode& node : nodes) captions.push_back(tapwright::Utf8ToWide(node.text));
  const HWND host = MakeHost(visible, kBareHostClass);
  const HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                    WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS,
                                    0, 0, 320, 600, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (subclassed) SetWindowSubclass(tree, PassOn, 1, 0);
  Pump();
  std::vector<HTREEITEM> items;
  items.reserve(nodes.size());
  const auto fill = [&] {
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    items.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      TVINSERTSTRUCTW insert{};
      insert.hParent = nodes[i].parent >= 0 ? items[nodes[i].parent] : TVI_ROOT;
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT | TVIF_PARAM;
      insert.item.pszText = captions[i].data();
      insert.item.lParam = static_cast<LPARAM>(i);
      items.push_back(reinterpret_cast<HTREEITEM>(
          SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
    }
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  };
  BareFigures figures;
  double start = NowMs();
  fill();
  figures.fillMs = NowMs() - start;
  Pump();
  start = NowMs();
  fill();
  figures.refillMs = NowMs() - start;
  Pump();
  start = NowMs();
  DestroyWindow(host);
  Pump();
  figures.closeMs = NowMs() - start;
  return figures;
}

template <typename Measure>
double MedianOf(Measure measure) {
  std::vector<double> values;
  for (int round = 0; round < kRounds; ++round) values.push_back(measure());
  return Median(values);
}

void PrintFills(const std::vector<tapwright::MacroTreeNode>& tree, bool visible) {
  std::vector<FillFigures> rounds;
  for (int round = 0; round < kRounds; ++round) rounds.push_back(FillView(tree, visible));
  const auto median = [&rounds](double FillFigures::*field) {
    std::vector<double> values;
    for (const FillFigures& figures : rounds) values.push_back(figures.*field);
    return Median(values);
  };
  const double fill = median(&FillFigures::fillMs);
  // Parents come before their children, so the first half of the nodes is a tree too.
  const std::vector<tapwright::MacroTreeNode> half(tree.begin(), tree.begin() + tree.size() / 2);
  const double halfFill = MedianOf([&] { return FillView(half, visible).fillMs; });
  std::vector<BareFigures> bareRounds;
  for (int round = 0; round < kRounds; ++round) bareRounds.push_back(FillBareControl(tree, visible, false));
  const auto bareMedian = [&bareRounds](double BareFigures::*field) {
    std::vector<double> values;
    for (const BareFigures& figures : bareRounds) values.push_back(figures.*field);
    return Median(values);
  };
  const double bare = bareMedian(&BareFigures::fillMs);
  const double subclassed = MedianOf([&] { return FillBareControl(tree, visible, true).fillMs; });
  std::printf("  fill, %-6s window       %9.1f ms  %10.0f nodes/s  (%ld items)\n",
              visible ? "shown" : "hidden", fill, NodesPerSecond(tree.size(), fill),
              static_cast<long>(rounds.front().count));
  std::printf("      first half alone %.1f ms (%.0f nodes/s); bare control %.1f ms, subclassed %.1f ms\n",
              halfFill, NodesPerSecond(half.size(), halfFill), bare, subclassed);
  const double refill = median(&FillFigures::refillMs);
  const double close = median(&FillFigures::closeMs);
  const double bareRefill = bareMedian(&BareFigures::refillMs);
  const double bareClose = bareMedian(&BareFigures::closeMs);
  std::printf("      then paint %.1f ms, refill %.1f ms, close %.1f ms\n", median(&FillFigures::paintMs),
              refill, close);
  std::printf(
      "      bare control: refill %.1f ms, close %.1f ms; the macro tree takes %.1fx and %.1fx of those\n",
      bareRefill, bareClose, bareRefill > 0 ? refill / bareRefill : 0, bareClose > 0 ? close / bareClose : 0);
}

// False when the files could not be made.
bool Run(const Case& c) {
  const tapwright::testing::TempFolder temp;
  const std::string macroFolder = temp.PathOf("Macro");
  double start = NowMs();
  if (!MakeFiles(macroFolder, c)) {
    std::printf("%s: the files could not be made in %s\n", c.title, macroFolder.c_str());
    return false;
  }
  const double makeMs = NowMs() - start;

  tapwright::Win32FileSystem files;
  tapwright::Win32TextCodec codec;
  std::vector<double> listMs, keyMs, buildMs;
  Listing listing;
  std::size_t nodes = 0;
  std::vector<tapwright::MacroTreeNode> tree;
  for (int round = 0; round < kRounds; ++round) {
    listing = {};
    start = NowMs();
    ListAll(files, macroFolder + "\\", listing);
    listMs.push_back(NowMs() - start);

    start = NowMs();
    for (const std::string& name : listing.fileNames) codec.CaseInsensitiveSortKey(name);
    keyMs.push_back(NowMs() - start);

    start = NowMs();
    tree = tapwright::BuildMacroTree(files, codec, macroFolder, true);
    buildMs.push_back(NowMs() - start);
    nodes = tree.size();
  }

  std::printf("%s: %zu nodes (%zu entries listed, %s); files made in %.0f ms, not counted\n", c.title, nodes,
              listing.entries, listing.inNameOrder ? "listed in name order" : "listed out of name order",
              makeMs);
  std::printf("  median of %d: listing alone %8.1f ms, sort keys alone %8.1f ms\n", kRounds, Median(listMs),
              Median(keyMs));
  const double build = Median(buildMs);
  std::printf("  build (listing + nodes)  %9.1f ms  %10.0f nodes/s\n", build, NodesPerSecond(nodes, build));
  for (const bool visible : {true, false}) PrintFills(tree, visible);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main() {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  tapwright::RegisterWindowClass(GetModuleHandleW(nullptr), kHostClass, HostProcedure, nullptr, nullptr);
  tapwright::RegisterWindowClass(GetModuleHandleW(nullptr), kBareHostClass, DefWindowProcW, nullptr, nullptr);
  // No larger folder: Wine looks through the whole folder for each file made in it, so making 100000 files in
  // one folder would take some twenty minutes.
  const Case cases[] = {
      {"10000 files in 200 folders", 200, 50, false},
      {"20000 files in one folder, names in order", 0, 20000, true},
  };
  const HWND empty = MakeHost(true);
  Pump();
  const double start = NowMs();
  DestroyWindow(empty);
  Pump();
  std::printf("closing an empty shown window: %.1f ms\n", NowMs() - start);
  for (const Case& c : cases) {
    if (!Run(c)) return 1;
  }
  return 0;
}
