#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace tapwright {

// The foot of the main window: the status bar, which names the current file, and above it the messages,
// wrapped to the window's width so that each can be read whole however narrow the window is. Each part
// shows only while it has something to say.
class StatusArea {
 public:
  StatusArea() = default;
  StatusArea(const StatusArea&) = delete;
  StatusArea& operator=(const StatusArea&) = delete;

  void Create(HWND parent, HINSTANCE instance);
  HWND Bar() const { return bar_; }
  HWND Messages() const { return messages_; }
  void SetFont(HFONT font);

  // True when the bar came or went, so the window must be laid out again.
  bool SetFileText(std::string_view text);
  // The bar's second part, after the file's: the caret line's reason; empty shows the file's part alone.
  void SetLineText(std::string_view text);
  // The window must be laid out again: the messages' height follows their text.
  void SetMessages(std::string_view text);

  // Places the bar along the bottom of a client area of this size and the messages above it, broken into
  // lines that fit its width; the height both take, in pixels.
  int Place(int clientWidth, int clientHeight);

 private:
  // Shows or hides a part, above the controls that reach down to the window's bottom edge.
  static void ShowPart(HWND part, bool shown);

  HWND bar_ = nullptr;
  HWND messages_ = nullptr;
  HFONT font_ = nullptr;
  std::string messageText_;
  std::string fileText_;
  std::string lineText_;
  // Gives the file's part the width of its text and the line's part the rest.
  void LayOutParts();
};

}  // namespace tapwright
