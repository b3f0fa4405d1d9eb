/*
 * Makes the editor's text font and ruler font from one installed face and measures the cell of the
 * text font. The constructor lists the fonts, lets ChooseEditorFont pick, and measures only after
 * the fallback is settled, so the sizes belong to the font in use.
 */
#include "editing/win32/editor_font.h"

#include <vector>

#include "editing/editor_font_choice.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

int CALLBACK CollectFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) noexcept {
  try {
    reinterpret_cast<std::vector<FontCandidate>*>(list)->push_back(
        {WideToUtf8(font->lfFaceName), font->lfCharSet, (font->lfPitchAndFamily & 0x3) == FIXED_PITCH});
  } catch (...) {
    // Stops the enumeration, since an exception must not pass through GDI; the fonts gathered so
    // far are kept.
    return 0;
  }
  return 1;
}

std::vector<FontCandidate> InstalledFonts(HDC dc) {
  std::vector<FontCandidate> fonts;
  LOGFONTW query{};
  // With no face named, this lists the faces in each character set they support, so a face can
  // come up more than once.
  query.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &query, CollectFont, reinterpret_cast<LPARAM>(&fonts), 0);
  return fonts;
}

HFONT MakeFont(int height, const std::wstring& face, BYTE charset) {
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str());
}

}  // namespace

EditorFont::EditorFont(int points, int dpi, int rulerHeight) {
  const WindowDc screen;
  const std::optional<FontCandidate> chosen = ChooseEditorFont(InstalledFonts(screen.get()));
  const std::wstring face = chosen ? Utf8ToWide(chosen->face) : std::wstring();
  const BYTE charset = chosen ? static_cast<BYTE>(chosen->charset) : static_cast<BYTE>(SHIFTJIS_CHARSET);
  if (chosen) face_ = chosen->face;
  // A negative height asks for the character height, which is what a size in points means.
  text_.Reset(MakeFont(-MulDiv(points, dpi, 72), face, charset));
  ruler_.Reset(MakeFont(-rulerHeight, face, charset));
  if (!text_) text_.Reset(static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)));

  SelectedObject selected(screen.get(), text_.get());
  SIZE size{};
  // If measuring fails, the header's defaults of 8 and 16 stay.
  if (GetTextExtentPoint32W(screen.get(), L"a", 1, &size) && size.cx > 0) cellWidth_ = size.cx;
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(screen.get(), &metrics) && metrics.tmHeight > 0) lineHeight_ = metrics.tmHeight;
}

int EditorFont::Width(const wchar_t* units, int count) const {
  const WindowDc screen;
  // Declared after the DC, so the font is deselected before the DC is released.
  SelectedObject selected(screen.get(), text_.get());
  SIZE size{};
  return GetTextExtentPoint32W(screen.get(), units, count, &size) ? size.cx : cellWidth_;
}

}  // namespace tapwright
