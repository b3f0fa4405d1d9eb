#include "shell/win32/window_icons.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/ui/resource_ids.h"

// This program links the application's own resources, so these are the icons Tapwright.exe shows.
namespace tapwright {
namespace {

constexpr int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64};

HINSTANCE ThisModule() { return ::GetModuleHandleW(nullptr); }

// An icon's pixels as the system holds them: straight BGRA plus the mask's verdict on each pixel.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colour;  // 0xAARRGGBB
  std::vector<bool> transparent;      // the AND mask
};

std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  const HDC screen = ::GetDC(nullptr);
  const int rows = ::GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (rows != height) pixels.clear();
  return pixels;
}

std::optional<IconPixels> ReadIcon(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return std::nullopt;
  std::optional<IconPixels> result;
  BITMAP colour{};
  if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(colour), &colour) == sizeof(colour)) {
    IconPixels pixels{
        colour.bmWidth, colour.bmHeight, BitmapPixels(info.hbmColor, colour.bmWidth, colour.bmHeight), {}};
    for (const std::uint32_t bit : BitmapPixels(info.hbmMask, colour.bmWidth, colour.bmHeight)) {
      pixels.transparent.push_back((bit & 0xFFFFFF) != 0);
    }
    if (!pixels.colour.empty() && pixels.transparent.size() == pixels.colour.size())
      result = std::move(pixels);
  }
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return result;
}

int Alpha(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }

// A channel of the pixel as it shows on white: 0 blue, 8 green, 16 red.
int OnWhite(std::uint32_t pixel, int shift) {
  const int alpha = Alpha(pixel);
  return (static_cast<int>((pixel >> shift) & 0xFF) * alpha + 255 * (255 - alpha)) / 255;
}

int Lightness(std::uint32_t pixel) {
  return (OnWhite(pixel, 16) * 299 + OnWhite(pixel, 8) * 587 + OnWhite(pixel, 0) * 114) / 1000;
}

// How many pixels of two same-sized pictures differ visibly on white: in any channel by more than 48, or in
// lightness alone, as someone who sees no colour at all would tell them apart.
int VisiblyDifferentPixels(const IconPixels& a, const IconPixels& b, bool lightnessOnly = false) {
  int count = 0;
  for (std::size_t i = 0; i < a.colour.size(); ++i) {
    if (lightnessOnly) {
      count += std::abs(Lightness(a.colour[i]) - Lightness(b.colour[i])) > 48;
      continue;
    }
    for (const int shift : {0, 8, 16}) {
      if (std::abs(OnWhite(a.colour[i], shift) - OnWhite(b.colour[i], shift)) > 48) {
        ++count;
        break;
      }
    }
  }
  return count;
}

void ExpectDrawnIcon(HICON icon, int size, const std::string& what) {
  SCOPED_TRACE(what);
  const std::optional<IconPixels> pixels = ReadIcon(icon);
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->width, size);
  EXPECT_EQ(pixels->height, size);
  const auto opaque = std::count_if(pixels->colour.begin(), pixels->colour.end(),
                                    [](std::uint32_t pixel) { return Alpha(pixel) == 255; });
  const auto clear = std::count_if(pixels->colour.begin(), pixels->colour.end(),
                                   [](std::uint32_t pixel) { return Alpha(pixel) == 0; });
  // The key cap fills most of the square; its rounded corners are see-through.
  EXPECT_GT(opaque, static_cast<long>(size * size / 2));
  EXPECT_GT(clear, 0);
  // The mask agrees with the alpha channel, for whoever draws without alpha.
  int disagreeing = 0;
  for (std::size_t i = 0; i < pixels->colour.size(); ++i) {
    const int alpha = Alpha(pixels->colour[i]);
    if ((alpha == 0 && !pixels->transparent[i]) || (alpha == 255 && pixels->transparent[i])) ++disagreeing;
  }
  EXPECT_EQ(disagreeing, 0);
}

struct DpiCase {
  UINT dpi;
  IconSizes sizes;
};

// 100, 125, 150 and 200 %: between them every drawn size below 256.
constexpr DpiCase kDpiCases[] = {{96, {16, 32}}, {120, {20, 40}}, {144, {24, 48}}, {192, {32, 64}}};

TEST(WindowIcons, EveryPictureLoadsAtItsExactSizeForEachScaling) {
  for (const DpiCase& scaling : kDpiCases) {
    const std::optional<WindowIcons> icons = WindowIcons::Load(ThisModule(), scaling.dpi);
    ASSERT_TRUE(icons.has_value()) << scaling.dpi;
    EXPECT_EQ(icons->Sizes().small, scaling.sizes.small) << scaling.dpi;
    EXPECT_EQ(icons->Sizes().big, scaling.sizes.big) << scaling.dpi;
    for (int picture = 1; picture <= kPictureCount; ++picture) {
      const std::string where = "dpi " + std::to_string(scaling.dpi) + ", picture " + std::to_string(picture);
      ExpectDrawnIcon(icons->Small(picture), scaling.sizes.small, where + ", small");
      ExpectDrawnIcon(icons->Big(picture), scaling.sizes.big, where + ", big");
    }
  }
}

// An icon group's directory, as the resource compiler stores it.
#pragma pack(push, 2)
struct GroupEntry {
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Each size is drawn, not stretched from another one: the group lists an image of exactly that size.
TEST(WindowIcons, EveryIconHoldsItsOwnImageOfEachSize) {
  for (const int id : {IDI_IDLE, IDI_RECORDING, IDI_KEY_RAPID_FIRE, IDI_MOUSE_RAPID_FIRE, IDI_PLAYING}) {
    SCOPED_TRACE(id);
    const HRSRC found = ::FindResourceW(ThisModule(), MAKEINTRESOURCEW(id), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const WORD*>(::LockResource(::LoadResource(ThisModule(), found)));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group[1], 1);  // icons, not cursors
    const auto* entries = reinterpret_cast<const GroupEntry*>(group + 3);
    std::set<int> sizes;
    for (int i = 0; i < group[2]; ++i) {
      EXPECT_EQ(entries[i].bitCount, 32);
      EXPECT_EQ(entries[i].width, entries[i].height);
      sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
      // The image itself is there too, and the system takes it for an icon.
      const HRSRC image = ::FindResourceW(ThisModule(), MAKEINTRESOURCEW(entries[i].id), RT_ICON);
      ASSERT_NE(image, nullptr);
      const int side = entries[i].width == 0 ? 256 : entries[i].width;
      const HICON icon = ::CreateIconFromResourceEx(
          static_cast<PBYTE>(::LockResource(::LoadResource(ThisModule(), image))),
          ::SizeofResource(ThisModule(), image), TRUE, 0x00030000, side, side, LR_DEFAULTCOLOR);
      EXPECT_NE(icon, nullptr) << side;
      if (icon != nullptr) ::DestroyIcon(icon);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  }
}

// Explorer shows a program's first icon group as its icon.
TEST(WindowIcons, TheIdlePictureIsTheProgramsIcon) {
  std::vector<ULONG_PTR> names;
  ::EnumResourceNamesW(
      ThisModule(), RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
        reinterpret_cast<std::vector<ULONG_PTR>*>(list)->push_back(reinterpret_cast<ULONG_PTR>(name));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), static_cast<ULONG_PTR>(IDI_IDLE));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kPictureCount));
}

TEST(WindowIcons, TheFivePicturesAreClearlyDifferentAtTheSmallestSize) {
  const std::optional<WindowIcons> icons = WindowIcons::Load(ThisModule(), 96);
  ASSERT_TRUE(icons.has_value());
  std::vector<IconPixels> pictures;
  for (int picture = 1; picture <= kPictureCount; ++picture) {
    std::optional<IconPixels> pixels = ReadIcon(icons->Small(picture));
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->width, 16);
    pictures.push_back(std::move(*pixels));
  }
  for (int a = 0; a < kPictureCount; ++a) {
    for (int b = a + 1; b < kPictureCount; ++b) {
      // A sixth of the pixels at least: more than a tint of the same drawing.
      EXPECT_GE(VisiblyDifferentPixels(pictures[a], pictures[b]), 16 * 16 / 6)
          << "pictures " << a + 1 << " and " << b + 1;
      // Without colour the marks still differ by more than a few pixels' worth.
      EXPECT_GE(VisiblyDifferentPixels(pictures[a], pictures[b], true), 20)
          << "pictures " << a + 1 << " and " << b + 1 << " in grey";
    }
  }
}

// Which of the small pictures the image is most like.
int ClosestPicture(const WindowIcons& icons, const IconPixels& image) {
  int best = 0;
  int fewest = 0;
  for (int picture = 1; picture <= kPictureCount; ++picture) {
    const std::optional<IconPixels> pixels = ReadIcon(icons.Small(picture));
    if (!pixels || pixels->colour.size() != image.colour.size()) continue;
    const int differing = VisiblyDifferentPixels(*pixels, image);
    if (best == 0 || differing < fewest) {
      best = picture;
      fewest = differing;
    }
  }
  return best;
}

void ExpectImageListOfPictures(const WindowIcons& icons) {
  const HIMAGELIST list = icons.ImageList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(::ImageList_GetImageCount(list), kPictureCount);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(::ImageList_GetIconSize(list, &width, &height));
  EXPECT_EQ(width, icons.Sizes().small);
  EXPECT_EQ(height, icons.Sizes().small);
  for (int index = 0; index < kPictureCount; ++index) {
    const HICON drawn = ::ImageList_GetIcon(list, index, ILD_NORMAL);
    const std::optional<IconPixels> image = ReadIcon(drawn);
    if (drawn != nullptr) ::DestroyIcon(drawn);
    ASSERT_TRUE(image.has_value()) << index;
    EXPECT_EQ(ClosestPicture(icons, *image), index + 1) << "image " << index;
  }
}

TEST(WindowIcons, TheImageListHoldsTheSmallPicturesInOrder) {
  const std::optional<WindowIcons> icons = WindowIcons::Load(ThisModule(), 96);
  ASSERT_TRUE(icons.has_value());
  ExpectImageListOfPictures(*icons);
}

TEST(WindowIcons, ReloadingForAnotherScalingReplacesEveryIconAndTheList) {
  std::optional<WindowIcons> icons = WindowIcons::Load(ThisModule(), 96);
  ASSERT_TRUE(icons.has_value());
  const HICON before = icons->Small(kPictureIdle);
  ASSERT_TRUE(icons->Reload(192));
  EXPECT_EQ(icons->Sizes().small, 32);
  EXPECT_EQ(icons->Sizes().big, 64);
  for (int picture = 1; picture <= kPictureCount; ++picture) {
    ExpectDrawnIcon(icons->Small(picture), 32, "small " + std::to_string(picture));
    ExpectDrawnIcon(icons->Big(picture), 64, "big " + std::to_string(picture));
  }
  ExpectImageListOfPictures(*icons);
  // The earlier handles went with the earlier scaling.
  ICONINFO info{};
  EXPECT_FALSE(::GetIconInfo(before, &info));
}

TEST(WindowIcons, PicturesOutsideTheListHaveNoIcon) {
  const std::optional<WindowIcons> icons = WindowIcons::Load(ThisModule(), 96);
  ASSERT_TRUE(icons.has_value());
  for (const int picture : {0, -1, kPictureCount + 1}) {
    EXPECT_EQ(icons->Small(picture), nullptr) << picture;
    EXPECT_EQ(icons->Big(picture), nullptr) << picture;
  }
}

TEST(WindowIcons, AModuleWithoutThePicturesLoadsNothing) {
  EXPECT_FALSE(WindowIcons::Load(::GetModuleHandleW(L"kernel32.dll"), 96).has_value());
}

}  // namespace
}  // namespace tapwright
