#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/file_encoding.h"
#include "platform/text_codec.h"

namespace tapwright {

// The settings file's bytes as text, line by line, remembering the file's form and each line's bytes, so
// that a write keeps the form the file came in and puts back the lines it did not change exactly as they
// were, even those that are not valid in that form.
class SettingsText {
 public:
  // Code page 932, or UTF-8, UTF-16 LE or UTF-16 BE behind that form's byte-order mark (an editor may have
  // saved the file so; Notepad's "Unicode" is UTF-16 LE).
  static SettingsText Decode(TextCodec& codec, std::string_view bytes);
  SettingsText(SettingsText&&) = default;
  SettingsText& operator=(SettingsText&&) = default;
  SettingsText(const SettingsText&) = delete;  // the index points into the lines
  SettingsText& operator=(const SettingsText&) = delete;

  FileEncoding Encoding() const { return encoding_; }
  // False for bytes that no editor saves as text: a NUL character, or half a UTF-16 unit at the end. Such a
  // file is some other kind of file, which writing lines into would damage.
  bool IsText() const { return isText_; }

  // Lines joined by CR LF, for IniDocument.
  const std::string& Text() const { return text_; }

  // The bytes of text whose lines end in CR LF, in the form the file was read in, behind one mark for a
  // Unicode form. A line equal to one read keeps that line's bytes. Nothing when a new line of a code page
  // 932 file holds a character that code page cannot store.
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
  FileEncoding encoding_ = FileEncoding::kCp932;
  bool isText_ = true;
};

}  // namespace tapwright
