// The script check of the editor's text: the gutter's marks and the caret line's reason in the status bar.
#include "player/script_check.h"
#include "shell/main_controller.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

std::vector<LineMark> MarksOf(const std::vector<LineFinding>& findings) {
  std::vector<LineMark> marks;
  marks.reserve(findings.size());
  for (const LineFinding& finding : findings) {
    if (finding.verdict == LineVerdict::kFine) continue;
    marks.push_back(
        {.line = finding.line,
         .kind = finding.verdict == LineVerdict::kFails ? LineMarkKind::kFails : LineMarkKind::kDoubtful,
         .reason = finding.reason});
  }
  return marks;
}

}  // namespace

LiveCheck::Work MainController::PrepareLiveCheck() {
  if (unloaded_) return {};
  // The script as the player reads it.
  std::string text = view_.EditorText();
  ReplaceTabsWithSpaces(text);
  return [text = std::move(text), context = ScriptCheckContext::For(platform_)] {
    return MarksOf(CheckScript(text, context));
  };
}

void MainController::ShowLineMarks(std::vector<LineMark> marks) {
  if (marks == lineMarks_) return;
  lineMarks_ = std::move(marks);
  view_.SetEditorLineMarks(lineMarks_);
  ShowLineStatus();
}

void MainController::OnEditorCaretLine(std::int32_t line) {
  caretLine_ = line;
  ShowLineStatus();
}

void MainController::ShowLineStatus() {
  // What a playback or a rapid-fire mode shows in the editor is not the user's to mend.
  const LineMark* mark = EditorShowsOtherText() ? nullptr : MarkOfLine(lineMarks_, caretLine_);
  std::string text = mark != nullptr ? MarkStatusText(*mark) : std::string();
  if (text == lineStatus_) return;
  lineStatus_ = std::move(text);
  view_.SetLineStatusText(lineStatus_);
}

}  // namespace tapwright
