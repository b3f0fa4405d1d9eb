#pragma once

namespace tapwright {

// What the capture tool turns the captured window into, by the number of the command menu item that opens it.
enum class CaptureMode {
  kActivateWindow = 0,
  kGetText = 1,
  kSetText = 2,
  kAddText = 3,
  kPushButton = 4,
  kBackgroundClick = 6,
  kFillForm = 7,
  // A rectangle dragged on the screen, saved as a picture, and the line that waits for it.
  kWaitPicture = 8,
  // The colour under the pointer, and the line that waits for it.
  kWaitColour = 9,
};

}  // namespace tapwright
