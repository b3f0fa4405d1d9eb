#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/window_system.h"

// How scripts name a window and a control inside it: "class+title" or "class", then child steps "class" or
// "class*n" (the n-th child of that class among the children of the window reached so far).
namespace tapwright {

// "class+title", else the whole text as a class name. 0 when nothing matches.
WindowHandle FindWindowBySpec(WindowSystem& windows, std::string_view spec);
// Follows the child steps from window; 0 when a step finds nothing.
WindowHandle FollowChildSteps(WindowSystem& windows, WindowHandle window,
                              std::span<const std::string_view> steps);
// A control path split at ",": a lone number is a handle, otherwise a window spec and its child steps.
WindowHandle ResolveControlPath(WindowSystem& windows, std::span<const std::string_view> path);
// The path that names window: class names from the outside in, starting at the nearest dialog box as
// "#32770+caption" when there is one (its own ancestors left out), else at the top-level window's class.
std::string GetControlPath(WindowSystem& windows, WindowHandle window);

}  // namespace tapwright
