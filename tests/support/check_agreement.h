#pragma once
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "player/script_check.h"
#include "player/script_failure.h"

// What comparing the script check with the player has to leave aside: failures only the desktop at run time
// decides, and the check's red marks for lines the player passes without stopping.
namespace tapwright::testing {

inline bool Mentions(std::string_view reason, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](std::string_view part) { return reason.find(part) != std::string_view::npos; });
}

// A window, control, colour or picture that never came, a program that did not start, a picture file whose
// content is damaged, calls nested without end, a block counted down past its range.
inline bool DependsOnRunTime(std::string_view reason) {
  if (Mentions(reason, {"画像を読み込めません"})) return !Mentions(reason, {"（ファイルがありません）"});
  return Mentions(reason, {"ウィンドウが現れませんでした", "コントロールが現れませんでした",
                           "色が現れませんでした", "画像が見つかりませんでした", "フォルダを開けません",
                           "サブマクロの呼び出しが深すぎます", "繰り返しが数えられる回数を超えました"});
}

// A block left open, a label outside a switch block, an MF line whose file is not there, a repeat across
// the branches of a switch block in a run that takes none of the ways it stops.
inline bool PlayerGoesOnDespite(std::string_view reason) {
  return Mentions(reason, {"<r> に対応する </r> がありません", "<Switch> に対応する </Switch> がありません",
                           "<Switch> の外にあるため",
                           "サブマクロがありません: ", "<r> と </r> が <Switch> の分岐をまたいでいます"});
}

inline bool MarkedRed(const std::vector<LineFinding>& findings, std::int32_t line) {
  return std::any_of(findings.begin(), findings.end(), [&](const LineFinding& finding) {
    return finding.line == line && finding.verdict == LineVerdict::kFails;
  });
}

// True when the check marks red the line the player stopped at, or only run time could tell it would.
inline bool CheckSawFailure(const std::vector<LineFinding>& findings, const ScriptFailure& failure) {
  return DependsOnRunTime(failure.reason) || MarkedRed(findings, failure.line);
}

}  // namespace tapwright::testing
