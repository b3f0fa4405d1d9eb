#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/macro_tree.h"
#include "library/win32/tree_pictures.h"
#include "platform/win32/ui/control.h"

namespace tapwright {

// The macro tree control: shows the nodes it is given, selects the node under the mouse when a button goes
// down, reports button releases and double-clicks with their height in twips, shows the tree's pop-up menu
// and lets a node's caption be dragged as text. Which file a node stands for is not its business.
class MacroTreeView final : public Control {
 public:
  // False when it was made before or could not be made.
  bool Create(HWND parent, int id);

  // Replaces every node, all branches collapsed; with the pictures for the window's scale, or none.
  void Show(const std::vector<MacroTreeNode>& nodes, bool withIcons);
  // The pictures follow a change of the display's scale.
  void OnDpiChanged();
  // The node in the row at this point, in twips from the control's top left corner.
  std::optional<std::int32_t> NodeAt(std::int32_t xTwips, std::int32_t yTwips) const;
  void Select(std::int32_t node);
  std::optional<std::int32_t> Selected() const;
  // "ツリーポップアップ" at the mouse position; the chosen item goes to onMenuItem.
  void PopUpMenu();

  std::function<void(TreeMouseButton, std::int32_t yTwips)> onMouseUp;
  std::function<void(std::int32_t yTwips)> onDoubleClick;
  std::function<void(TreeMenuItem)> onMenuItem;

 private:
  bool OnNotify(const NMHDR& header, LRESULT& result) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  std::uint32_t Dpi() const;
  std::optional<std::int32_t> NodeAtPixel(POINT point) const;
  // Where the last message's mouse was, in twips from the control's top.
  std::int32_t MessageYTwips() const;
  void RaiseDeferred(WPARAM event, std::int32_t yTwips);
  void UsePictures();

  std::vector<HTREEITEM> items_;
  std::vector<std::string> captions_;
  bool withIcons_ = false;
  TreePictures pictures_;
};

}  // namespace tapwright
