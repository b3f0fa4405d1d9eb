/*
 * Turns the argument text of the waiting and picture lines into typed values. The parsers split
 * the text at its commas through one shared splitter and then convert the pieces, so a wrong
 * number of fields is reported before a wrong value in one of them. Nothing is kept between calls.
 * The targets and paths handed back are views into the argument, so the caller's text has to
 * outlive them.
 */
#include "player/screen_command_fields.h"

#include <string>
#include <vector>

#include "script/script_error.h"
#include "script/script_number.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr int kMaxTolerance = 255;
constexpr std::size_t kColourDigits = 6;

// The first count fields and, when rest is asked for, all after them as one; the syntax goes into the reason
// when the line has too few or too many.
std::vector<std::string_view> Fields(std::string_view argument, std::size_t count, bool rest,
                                     std::string_view syntax) {
  std::vector<std::string_view> fields;
  std::string_view remaining = argument;
  // Cuts at no more than count - 1 commas and leaves the tail in remaining. With count 2,
  // "500,Main,Log" gives "500" and "Main,Log", so a title or path may itself hold commas.
  while (fields.size() + 1 < count) {
    const std::size_t comma = remaining.find(',');
    if (comma == std::string_view::npos) break;
    fields.push_back(remaining.substr(0, comma));
    remaining.remove_prefix(comma + 1);
  }
  fields.push_back(rest ? TrimSpaces(remaining) : remaining);
  // A line with too few commas left the loop early and is short here; a rest field that is blank
  // after trimming counts as missing too.
  if (fields.size() < count || (rest && fields.back().empty())) {
    throw ScriptError("項目が足りません（" + std::string(syntax) + "）");
  }
  if (!rest && remaining.find(',') != std::string_view::npos) {
    throw ScriptError("項目が多すぎます（" + std::string(syntax) + "）");
  }
  return fields;
}

std::uint32_t TimeField(std::string_view field) {
  const std::int32_t ms = ScriptNumberToInt32(field);
  // Read as signed so that a negative time can be refused; cast straight to unsigned, -1 would
  // become a wait of 4294967295 ms.
  if (ms < 0) {
    throw ScriptError("待ち時間が正しくありません: 「" + std::string(TrimSpaces(field)) +
                      "」（0 以上のミリ秒、0 は止めるまで待ちます）");
  }
  return static_cast<std::uint32_t>(ms);
}

int ToleranceField(std::string_view field) {
  const std::int32_t tolerance = ScriptNumberToInt32(field);
  if (tolerance < 0 || tolerance > kMaxTolerance) {
    throw ScriptError("許容差が正しくありません: 「" + std::string(TrimSpaces(field)) + "」（0 から 255）");
  }
  return tolerance;
}

std::uint32_t ColourField(std::string_view field) {
  const std::string_view text = TrimSpaces(field);
  std::uint32_t colour = 0;
  // The length is settled before the loop, which a wrong length skips entirely. Six digits fill 24
  // bits, so colour cannot overflow.
  bool ok = text.size() == kColourDigits;
  for (std::size_t i = 0; ok && i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      ok = false;
    }
    // Moves the earlier digits up by four bits: "FF8000" passes through 0xF, 0xFF and 0xFF8 and
    // ends as 0x00FF8000.
    colour = colour * 16 + digit;
  }
  if (!ok) {
    throw ScriptError("色が正しくありません: 「" + std::string(text) + "」（RRGGBB の 16 進数 6 桁）");
  }
  return colour;
}

}  // namespace

TargetWaitFields ParseWindowWait(std::string_view argument) {
  const std::vector<std::string_view> fields =
      Fields(argument, 2, true, "WaitWin 待ち時間,クラス名,タイトル");
  return {TimeField(fields[0]), fields[1]};
}

TargetWaitFields ParseControlWait(std::string_view argument) {
  const std::vector<std::string_view> fields =
      Fields(argument, 2, true, "WaitCtl 待ち時間,コントロールのパス");
  return {TimeField(fields[0]), fields[1]};
}

PixelWaitFields ParsePixelWait(std::string_view argument) {
  const std::vector<std::string_view> fields =
      Fields(argument, 5, false, "WaitPix 待ち時間,x,y,RRGGBB,許容差");
  // Braced values are evaluated from left to right, so of several wrong fields the first one in
  // the line is reported.
  return {TimeField(fields[0]),
          {ScriptNumberToInt32(fields[1]), ScriptNumberToInt32(fields[2])},
          ColourField(fields[3]),
          ToleranceField(fields[4])};
}

PictureFields ParsePictureWait(std::string_view argument) {
  const std::vector<std::string_view> fields =
      Fields(argument, 3, true, "WaitImg 待ち時間,許容差,画像ファイル");
  return {TimeField(fields[0]), ToleranceField(fields[1]), fields[2]};
}

PictureFields ParsePictureLook(std::string_view argument) {
  const std::vector<std::string_view> fields = Fields(argument, 2, true, "FindImg 許容差,画像ファイル");
  // This line has no time field; the 0 only fills timeoutMs and does not ask for an endless wait.
  return {0, ToleranceField(fields[0]), fields[1]};
}

}  // namespace tapwright
