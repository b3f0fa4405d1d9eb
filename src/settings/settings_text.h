#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_codec.h"

namespace tapwright {

// The settings file's bytes as text, line by line, remembering each line's bytes so that a write can put back
// the lines it did not change exactly as they were, even those that are not valid code page 932.
class SettingsText {
 public:
  // Code page 932, or UTF-8 after a UTF-8 byte order mark (an editor may have saved the file so).
  static SettingsText Decode(TextCodec& codec, std::string_view bytes);
  SettingsText(SettingsText&&) = default;
  SettingsText& operator=(SettingsText&&) = default;
  SettingsText(const SettingsText&) = delete;  // the index points into the lines
  SettingsText& operator=(const SettingsText&) = delete;

  // Lines joined by CR LF, for IniDocument.
  const std::string& Text() const { return text_; }

  // Code page 932 bytes of text whose lines end in CR LF. A line equal to one read keeps that line's bytes,
  // unless they were UTF-8 and the line can be stored in code page 932. Nothing when a new line cannot be
  // stored in code page 932.
  std::optional<std::string> Encode(TextCodec& codec, std::string_view text) const;

 private:
  SettingsText() = default;

  struct Line {
    std::string text;
    std::string bytes;
  };
  std::vector<Line> lines_;
  // The first line of each text, to find a line's bytes again.
  std::unordered_map<std::string_view, const Line*> firstLine_;
  std::string text_;
  bool utf8_ = false;
};

}  // namespace tapwright
