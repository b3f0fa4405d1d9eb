#pragma once
#include <windows.h>

namespace tapwright {

// Stands in for the options dialog until it exists: a modal window under the dialog's title, owned by owner,
// that the user closes. Returns once it is closed.
void ShowOptionsPlaceholder(HWND owner);

}  // namespace tapwright
