#pragma once
#include <windows.h>

namespace tapwright {

// A plain child window that paints its background with a brush and passes what its controls tell it
// (commands, notifications, colour requests) on to its parent, so that controls can be grouped, moved and
// hidden together while one window handles them all. Its class is registered on first use; nullptr when it
// could not be made. The brush stays the caller's and must outlive the pane.
HWND CreateForwardingPane(HWND parent, int id, HBRUSH background);

// Makes a group box pass its controls' commands, notifications and colour requests on to its own parent in
// the same way, for a control that stands inside the box (a check box in its caption row).
void ForwardToParent(HWND groupBox);

}  // namespace tapwright
