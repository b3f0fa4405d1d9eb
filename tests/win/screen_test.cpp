// The screen's pixels through GDI and picture files through WIC, on the real system: windows the test paints
// with known colours are grabbed back, and PNG and BMP files the test writes by hand are read.
#include <windows.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture_files.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_screen.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::TempFolder;
using testing::WaitUntil;
using testing::WriteFileBytes;

// The fixture's Xvfb screen, in the pixels of its X display whatever the prefix's scale.
constexpr std::int32_t kDisplayWidth = 1280;
constexpr std::int32_t kDisplayHeight = 1024;

// Colours with every channel different, so that a swapped channel shows.
constexpr std::array<std::uint32_t, 4> kQuadrants{0x123456, 0xABCDEF, 0x00FF80, 0xFF8000};

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// A borderless topmost window on the test's thread, its client area in four quadrants of kQuadrants (top
// left, top right, bottom left, bottom right).
class PaintedWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TapwrightPaintedWindow";

  explicit PaintedWindow(const RECT& screenRect) : rect_(screenRect) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, kClassName, &BoundWindowProcedure<PaintedWindow>, nullptr, nullptr);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"painted", WS_POPUP, rect_.left,
                              rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, nullptr, nullptr,
                              instance, this);
    // Never active: Wine takes two seconds to destroy the active window when no other can take its place.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
  }
  ~PaintedWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    PumpMessages();
  }
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  HWND window() const { return window_; }
  // The colour the window paints at a screen point inside it.
  std::uint32_t ColourAt(std::int32_t x, std::int32_t y) const {
    const bool right = x - rect_.left >= (rect_.right - rect_.left) / 2;
    const bool bottom = y - rect_.top >= (rect_.bottom - rect_.top) / 2;
    return kQuadrants[(bottom ? 2 : 0) + (right ? 1 : 0)];
  }

 private:
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const LONG width = rect_.right - rect_.left;
    const LONG height = rect_.bottom - rect_.top;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      const LONG left = quadrant % 2 == 0 ? 0 : width / 2;
      const LONG top = quadrant < 2 ? 0 : height / 2;
      const RECT area{left, top, quadrant % 2 == 0 ? width / 2 : width, quadrant < 2 ? height / 2 : height};
      const std::uint32_t colour = kQuadrants[static_cast<std::size_t>(quadrant)];
      const HBRUSH brush = CreateSolidBrush(RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
      FillRect(dc, &area, brush);
      DeleteObject(brush);
    }
    EndPaint(window, &paint);
    return 0;
  }

  RECT rect_;
  HWND window_ = nullptr;
};

// The grab's pixels that differ from the window's, as "x,y" texts, at most a few.
std::string Mismatches(const ScreenGrab& grab, const PaintedWindow& window) {
  std::string found;
  int count = 0;
  for (std::int32_t y = 0; y < grab.image.height; ++y) {
    for (std::int32_t x = 0; x < grab.image.width; ++x) {
      const std::int32_t sx = grab.origin.x + x;
      const std::int32_t sy = grab.origin.y + y;
      if (grab.image.At(x, y) == window.ColourAt(sx, sy)) continue;
      if (++count <= 5) found += " " + std::to_string(sx) + "," + std::to_string(sy);
    }
  }
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + found;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Pumps the window's paint until the grab shows it everywhere, or a few seconds have passed.
  ScreenGrab GrabWhenPainted(const PaintedWindow& window, const WindowRect& rect) {
    ScreenGrab grab;
    WaitUntil(
        [&] {
          PumpMessages();
          grab = screen_.Grab(rect);
          return !grab.image.pixels.empty() && Mismatches(grab, window).empty();
        },
        5000);
    return grab;
  }

  Win32InputDevice input_;
  Win32Screen screen_{input_};
};

TEST_F(ScreenTest, AGrabHoldsThePaintedWindowsPixels) {
  const RECT placed{300, 200, 421, 281};  // odd sizes, so no row is a multiple of anything
  PaintedWindow window(placed);
  ASSERT_NE(window.window(), nullptr);
  const ScreenGrab grab = GrabWhenPainted(window, {300, 200, 421, 281});
  EXPECT_EQ(grab.origin, (ScreenPoint{300, 200}));
  ASSERT_EQ(grab.image.width, 121);
  ASSERT_EQ(grab.image.height, 81);
  EXPECT_EQ(Mismatches(grab, window), "");

  struct Point {
    std::int32_t x;
    std::int32_t y;
  };
  // Each corner of the window and a pixel of each quadrant beside its inner edge.
  const Point points[] = {{300, 200}, {420, 200}, {300, 280}, {420, 280},
                          {359, 239}, {360, 239}, {359, 240}, {360, 240}};
  for (const Point& p : points) {
    EXPECT_EQ(screen_.PixelAt(p.x, p.y), window.ColourAt(p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(ScreenTest, TheWholeVirtualScreenIsTheDisplaysOwnPixels) {
  const WindowRect all = input_.VirtualScreen();
  EXPECT_EQ(all, (WindowRect{0, 0, kDisplayWidth, kDisplayHeight}));
  PaintedWindow window({600, 500, 680, 560});
  GrabWhenPainted(window, {600, 500, 680, 560});
  const ScreenGrab grab = screen_.Grab(all);
  EXPECT_EQ(grab.origin, (ScreenPoint{0, 0}));
  ASSERT_EQ(grab.image.width, kDisplayWidth);
  ASSERT_EQ(grab.image.height, kDisplayHeight);
  EXPECT_EQ(grab.image.At(600, 500), kQuadrants[0]);
  EXPECT_EQ(grab.image.At(679, 559), kQuadrants[3]);
}

TEST_F(ScreenTest, AGrabAcrossTheScreensEdgeIsClippedToIt) {
  const WindowRect all = input_.VirtualScreen();
  // Half of the window lies beyond the bottom-right corner: only its top-left quadrant is on the screen.
  PaintedWindow window({all.right - 50, all.bottom - 40, all.right + 50, all.bottom + 40});
  const ScreenGrab grab =
      GrabWhenPainted(window, {all.right - 50, all.bottom - 40, all.right + 50, all.bottom + 40});
  EXPECT_EQ(grab.origin, (ScreenPoint{all.right - 50, all.bottom - 40}));
  EXPECT_EQ(grab.image.width, 50);
  EXPECT_EQ(grab.image.height, 40);
  EXPECT_EQ(Mismatches(grab, window), "");

  // Into the same grab, which must not keep anything of the last one.
  ScreenGrab beyond = grab;
  screen_.GrabInto({all.right, 10, all.right + 20, 30}, beyond);
  EXPECT_EQ(beyond.origin, (ScreenPoint{all.right, 10}));
  EXPECT_TRUE(beyond.image.pixels.empty());
  EXPECT_EQ(beyond.image.width, 0);
  EXPECT_EQ(beyond.image.height, 0);
  EXPECT_EQ(screen_.Grab({100, 100, 100, 200}).image.width, 0) << "an empty rectangle";
  EXPECT_EQ(screen_.PixelAt(all.right, 0), std::nullopt);
  EXPECT_EQ(screen_.PixelAt(all.left - 1, 0), std::nullopt);
  EXPECT_EQ(screen_.PixelAt(0, all.bottom), std::nullopt);
  EXPECT_EQ(screen_.PixelAt(all.right - 1, all.bottom - 1), kQuadrants[0]);
}

// Big-endian, as PNG keeps its numbers.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  png += typed;
  AppendBigEndian(png, Crc32(typed));
}

// A PNG of 8-bit RGBA pixels (0xAARRGGBB), rows unfiltered in one stored deflate block: written without the
// system's encoder, so reading it tests the decoder alone.
std::string RgbaPng(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& argb) {
  std::string raw;
  for (std::int32_t y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
      raw += static_cast<char>(p >> 24);
    }
  }
  std::string zlib("\x78\x01\x01", 3);  // zlib header, then the final stored block
  AppendLittleEndian(zlib, static_cast<std::uint32_t>(raw.size()), 2);
  AppendLittleEndian(zlib, static_cast<std::uint32_t>(~raw.size()), 2);
  zlib += raw;
  AppendBigEndian(zlib, Adler32(raw));

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", zlib);
  AppendChunk(png, "IEND", "");
  return png;
}

// A BMP of 0x00RRGGBB pixels: 24 bits a pixel with its rows from the bottom, each padded to four bytes, or 32
// bits a pixel with its rows from the top and a spare byte that is not zero.
std::string Bmp(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& rgb, int bits) {
  const std::int32_t rowBytes = (width * bits / 8 + 3) / 4 * 4;
  std::string rows;
  for (std::int32_t line = 0; line < height; ++line) {
    const std::int32_t y = bits == 24 ? height - 1 - line : line;
    std::string row;
    for (std::int32_t x = 0; x < width; ++x) {
      AppendLittleEndian(row, rgb[static_cast<std::size_t>(y * width + x)] | (bits == 32 ? 0x7F000000 : 0),
                         bits / 8);
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    rows += row;
  }
  std::string bmp = "BM";
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(54 + rows.size()), 4);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, 54, 4);
  AppendLittleEndian(bmp, 40, 4);
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(width), 4);
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(bits == 24 ? height : -height), 4);
  AppendLittleEndian(bmp, 1, 2);
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(bits), 2);
  AppendLittleEndian(bmp, 0, 4);  // BI_RGB
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  AppendLittleEndian(bmp, 2835, 4);
  AppendLittleEndian(bmp, 2835, 4);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, 0, 4);
  return bmp + rows;
}

// Pixels that differ in every channel from their neighbours.
PixelImage Gradient(std::int32_t width, std::int32_t height) {
  PixelImage image{width, height, {}};
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      image.pixels.push_back(
          static_cast<std::uint32_t>((x * 7 % 256) << 16 | (y * 11 % 256) << 8 | (x * y) % 256));
    }
  }
  return image;
}

class PictureFilesTest : public ::testing::Test {
 protected:
  PictureRead Read(const std::string& name) { return ReadPictureFile(files_, screen_, folder_.PathOf(name)); }

  TempFolder folder_;
  Win32FileSystem files_;
  Win32InputDevice input_;
  Win32Screen screen_{input_};
};

TEST_F(PictureFilesTest, AWrittenPngReadsBackAsTheSamePicture) {
  const PixelImage picture = Gradient(37, 23);
  const WriteOutcome written = WritePngFile(files_, screen_, folder_.PathOf("画像.png"), picture);
  ASSERT_TRUE(written.succeeded) << written.reason;
  const std::optional<std::string> bytes = files_.ReadFileBytes(folder_.PathOf("画像.png"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(PictureFormatOf(*bytes), PictureFormat::kPng);
  const PictureRead read = Read("画像.png");
  ASSERT_TRUE(read.ok()) << PictureProblemText(read.problem);
  EXPECT_EQ(read.picture.width, 37);
  EXPECT_EQ(read.picture.height, 23);
  EXPECT_EQ(read.picture.pixels, picture.pixels);
}

TEST_F(PictureFilesTest, BmpFilesReadWhicheverWayTheirRowsRun) {
  const PixelImage picture = Gradient(3, 2);  // three pixels: rows of 24 bits need padding
  for (const int bits : {24, 32}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    ASSERT_TRUE(WriteFileBytes(folder_.PathOf("picture.bmp"), Bmp(3, 2, picture.pixels, bits)));
    const PictureRead read = Read("picture.bmp");
    ASSERT_TRUE(read.ok()) << PictureProblemText(read.problem);
    EXPECT_EQ(read.picture.width, 3);
    EXPECT_EQ(read.picture.height, 2);
    EXPECT_EQ(read.picture.pixels, picture.pixels);
  }
}

TEST_F(PictureFilesTest, APngsAlphaIsDroppedAndItsColoursKept) {
  const std::vector<std::uint32_t> argb{0x00112233, 0x80445566, 0xFF778899, 0x01AABBCC};
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("alpha.png"), RgbaPng(2, 2, argb)));
  const PictureRead read = Read("alpha.png");
  ASSERT_TRUE(read.ok()) << PictureProblemText(read.problem);
  EXPECT_EQ(read.picture.pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0x778899, 0xAABBCC}));
}

TEST_F(PictureFilesTest, FilesThatHoldNoPictureSayWhy) {
  const std::string png = RgbaPng(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("png.bmp"), png));
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("text.png"), "WaitImg 1000,0,text.png"));
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("cut.png"), png.substr(0, png.size() / 2)));
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("cut.bmp"), Bmp(3, 2, Gradient(3, 2).pixels, 24).substr(0, 40)));
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("locked.png"), png));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(folder_.PathOf("folder.png")).c_str(), nullptr));
  // Opened with no sharing at all, as a program that holds a file for itself does.
  const HANDLE locked = CreateFileW(Utf8ToWide(folder_.PathOf("locked.png")).c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  struct Case {
    const char* name;
    PictureProblem problem;
  };
  const Case cases[] = {
      {"png.bmp", PictureProblem::kNone},          {"missing.png", PictureProblem::kMissing},
      {"folder.png", PictureProblem::kMissing},    {"text.png", PictureProblem::kNotPicture},
      {"cut.png", PictureProblem::kUnreadable},    {"cut.bmp", PictureProblem::kUnreadable},
      {"locked.png", PictureProblem::kUnreadable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.name).problem, c.problem) << c.name << ": " << PictureProblemText(Read(c.name).problem);
  }
  CloseHandle(locked);
  EXPECT_TRUE(Read("locked.png").ok()) << "once the other program lets go";
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  // The screen's own pixels, as the program sees them (its manifest makes it aware of each monitor's scale).
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
