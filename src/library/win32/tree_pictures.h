#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// The macro tree's image list: picture 0 is empty, then a folder, an open folder and a file, each drawn
// pixel by pixel for the display's scale so that no picture is a blurred stretch of another size.
class TreePictures {
 public:
  TreePictures() = default;
  explicit TreePictures(std::uint32_t dpi);

  // Null when the list could not be made.
  HIMAGELIST get() const { return list_.get(); }
  // The side of a picture in pixels: 16 at 96 dots per inch, growing with the scale.
  static int SizeFor(std::uint32_t dpi);

 private:
  UniqueImageList list_;
};

}  // namespace tapwright
