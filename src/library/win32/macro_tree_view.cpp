#include "library/win32/macro_tree_view.h"

#include <windowsx.h>

#include <array>
#include <string_view>
#include <utility>

#include "library/win32/text_drag_source.h"
#include "platform/twips.h"
#include "platform/win32/ui/unique_handle.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr std::array<std::string_view, 3> kMenuCaptions = {"フルパスをコピー(&C)", "削除(&D)",
                                                           "Macroフォルダを開く(&O)"};
// Menu ids are the items' numbers plus one: TrackPopupMenu answers 0 when nothing was chosen.
constexpr UINT kMenuIdBase = 1;

// A click the tree reported, raised once the tree has finished with it: wParam says which, lParam the height.
constexpr UINT kDeferredEvent = WM_APP + 1;
constexpr WPARAM kLeftButtonUp = 1;
constexpr WPARAM kRightButtonUp = 2;
constexpr WPARAM kDoubleClick = 3;

// What OnNotify handles; the tree's other notifications, one per node as it is emptied among them, pass by.
constexpr UINT kNotifications[] = {NM_CLICK, NM_RCLICK, NM_DBLCLK, TVN_BEGINDRAGW};

}  // namespace

bool MacroTreeView::Create(HWND parent, int id) {
  if (Window() != nullptr) return false;
  const HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT |
                                        TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
                                    0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    GetModuleHandleW(nullptr), nullptr);
  return Adopt(tree, kNotifications);
}

void MacroTreeView::Show(const std::vector<MacroTreeNode>& nodes, bool withIcons) {
  const HWND tree = Window();
  if (tree == nullptr) return;
  withIcons_ = withIcons;
  UsePictures();
  // One repaint for the whole tree, not one per node.
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree);
  items_.clear();
  captions_.clear();
  items_.reserve(nodes.size());
  captions_.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const MacroTreeNode& node = nodes[i];
    std::wstring text = Utf8ToWide(node.text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = node.parent >= 0 && static_cast<std::size_t>(node.parent) < items_.size() &&
                             items_[node.parent] != nullptr
                         ? items_[node.parent]
                         : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = text.data();
    insert.item.lParam = static_cast<LPARAM>(i);
    insert.item.iImage = static_cast<int>(node.image);
    insert.item.iSelectedImage = static_cast<int>(node.selectedImage);
    items_.push_back(reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
    captions_.push_back(node.text);
  }
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree, nullptr, TRUE);
}

void MacroTreeView::OnDpiChanged() {
  if (withIcons_) UsePictures();
}

void MacroTreeView::UsePictures() {
  // The tree lets go of the old list before the list is destroyed.
  TreePictures pictures = withIcons_ ? TreePictures(Dpi()) : TreePictures();
  TreeView_SetImageList(Window(), pictures.get(), TVSIL_NORMAL);
  pictures_ = std::move(pictures);
}

std::uint32_t MacroTreeView::Dpi() const { return static_cast<std::uint32_t>(WindowDpi(Window())); }

std::optional<std::int32_t> MacroTreeView::NodeAtPixel(POINT point) const {
  TVHITTESTINFO hit{};
  hit.pt = point;
  const HTREEITEM item = TreeView_HitTest(Window(), &hit);
  // Anywhere in the row counts: its indentation, button, picture, caption and the space right of it.
  constexpr UINT kInRow = TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT;
  if (item == nullptr || (hit.flags & kInRow) == 0) return std::nullopt;
  TVITEMW data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!TreeView_GetItem(Window(), &data)) return std::nullopt;
  return static_cast<std::int32_t>(data.lParam);
}

std::optional<std::int32_t> MacroTreeView::NodeAt(std::int32_t xTwips, std::int32_t yTwips) const {
  if (Window() == nullptr) return std::nullopt;
  const std::uint32_t dpi = Dpi();
  return NodeAtPixel({TwipsToPixels(xTwips, dpi), TwipsToPixels(yTwips, dpi)});
}

void MacroTreeView::Select(std::int32_t node) {
  if (node >= 0 && static_cast<std::size_t>(node) < items_.size())
    TreeView_SelectItem(Window(), items_[node]);
}

std::optional<std::int32_t> MacroTreeView::Selected() const {
  const HTREEITEM item = Window() != nullptr ? TreeView_GetSelection(Window()) : nullptr;
  if (item == nullptr) return std::nullopt;
  TVITEMW data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!TreeView_GetItem(Window(), &data)) return std::nullopt;
  return static_cast<std::int32_t>(data.lParam);
}

void MacroTreeView::PopUpMenu() {
  const UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  for (std::size_t i = 0; i < kMenuCaptions.size(); ++i) {
    AppendMenuW(menu.get(), MF_STRING, kMenuIdBase + i, Utf8ToWide(kMenuCaptions[i]).c_str());
  }
  POINT cursor;
  GetCursorPos(&cursor);
  const HWND owner = GetParent(Window());
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, owner, nullptr));
  if (chosen >= kMenuIdBase && chosen < kMenuIdBase + kMenuCaptions.size() && onMenuItem) {
    onMenuItem(static_cast<TreeMenuItem>(chosen - kMenuIdBase));
  }
}

std::int32_t MacroTreeView::MessageYTwips() const {
  const DWORD position = GetMessagePos();
  POINT point = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ScreenToClient(Window(), &point);
  return PixelsToTwips(point.y, Dpi());
}

bool MacroTreeView::OnNotify(const NMHDR& header, LRESULT& result) {
  // The tree sends these from inside its own mouse handling and goes on with the item it clicked once they
  // return; what they lead to (a whole playback, a message box, a rebuilt tree) must come after that.
  switch (header.code) {
    case NM_CLICK:
      PostMessageW(Window(), kDeferredEvent, kLeftButtonUp, MessageYTwips());
      result = 0;
      return true;
    case NM_RCLICK:
      PostMessageW(Window(), kDeferredEvent, kRightButtonUp, MessageYTwips());
      // Handled: no context menu message follows.
      result = 1;
      return true;
    case NM_DBLCLK:
      PostMessageW(Window(), kDeferredEvent, kDoubleClick, MessageYTwips());
      // The tree still opens or closes a folder's branch.
      result = 0;
      return true;
    case TVN_BEGINDRAGW: {
      const auto& drag = reinterpret_cast<const NMTREEVIEWW&>(header);
      const auto node = static_cast<std::size_t>(drag.itemNew.lParam);
      TreeView_SelectItem(Window(), drag.itemNew.hItem);
      if (node < captions_.size()) DragText(captions_[node]);
      result = 0;
      return true;
    }
    default: return false;
  }
}

void MacroTreeView::RaiseDeferred(WPARAM event, std::int32_t yTwips) {
  switch (event) {
    case kLeftButtonUp:
      if (onMouseUp) onMouseUp(TreeMouseButton::kLeft, yTwips);
      break;
    case kRightButtonUp:
      if (onMouseUp) onMouseUp(TreeMouseButton::kRight, yTwips);
      break;
    case kDoubleClick:
      if (onDoubleClick) onDoubleClick(yTwips);
      break;
    default: break;
  }
}

bool MacroTreeView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == kDeferredEvent) {
    RaiseDeferred(wParam, static_cast<std::int32_t>(lParam));
    result = 0;
    return true;
  }
  // A button going down selects the node under the mouse, the right one too; the tree then goes on as it
  // would.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HTREEITEM item = TreeView_HitTest(Window(), &hit);
    if (item != nullptr && (hit.flags & TVHT_ONITEM) != 0) TreeView_SelectItem(Window(), item);
  }
  return false;
}

}  // namespace tapwright
