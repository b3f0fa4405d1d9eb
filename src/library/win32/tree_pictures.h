#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

namespace tapwright {

// The macro tree's image list: picture 0 is empty, then a folder, an open folder and a file, each drawn
// pixel by pixel for the display's scale so that no picture is a blurred stretch of another size.
class TreePictures {
 public:
  TreePictures() = default;
  explicit TreePictures(std::uint32_t dpi);
  ~TreePictures();
  TreePictures(TreePictures&& other) noexcept;
  TreePictures& operator=(TreePictures&& other) noexcept;
  TreePictures(const TreePictures&) = delete;
  TreePictures& operator=(const TreePictures&) = delete;

  // Null when the list could not be made.
  HIMAGELIST get() const { return list_; }
  // The side of a picture in pixels: 16 at 96 dots per inch, growing with the scale.
  static int SizeFor(std::uint32_t dpi);

 private:
  HIMAGELIST list_ = nullptr;
};

}  // namespace tapwright
