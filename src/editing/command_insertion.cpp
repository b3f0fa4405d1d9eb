#include "editing/command_insertion.h"

#include "script/script_number.h"
#include "settings/program_paths.h"
#include "text/half_width.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

CommandInsertion::CommandInsertion(CommandInsertionPort& port, FileDialogs& dialogs, Processes& processes)
    : port_(port), dialogs_(dialogs), processes_(processes) {}

bool CommandInsertion::OnItem(CommandItemId id) {
  const CommandMenuEntry* entry = FindCommandItem(id);
  if (entry == nullptr) return false;
  if (port_.EditorLocked()) return true;
  if (const auto text = CaptionInsertion(id.group, entry->caption)) {
    InsertLines(*text);
  } else if (id.group == CommandGroup::kFlow) {
    OnFlowItem(static_cast<FlowItem>(id.index));
  } else {
    OnCommandItem(id.index);
  }
  return true;
}

void CommandInsertion::InsertLines(std::string_view lines) {
  port_.ReplaceRange(OwnLinesEdit(port_.EditorText(), {port_.SelStart(), port_.SelLength()}, lines));
}

void CommandInsertion::OnFlowItem(FlowItem item) {
  switch (item) {
    case FlowItem::kRepeat: InsertRepeatBlock(); break;
    case FlowItem::kSwitch: InsertLines("<Switch>\r\n  <Case >\r\n</Switch>\r\n"); break;
    case FlowItem::kDefault: InsertLines("<Default>"); break;
    case FlowItem::kOpenFile:
      InsertChosenPath("", dialogs_.ShowOpenDialog(port_.DialogOwner(), "ファイルを開く",
                                                   {{"すべてのファイル(*.*)", "*.*"}}, 1, ""));
      break;
    case FlowItem::kOpenFolder:
      InsertChosenPath("", dialogs_.ShowFolderDialog(port_.DialogOwner(), "フォルダの参照"));
      break;
    case FlowItem::kRunMacro:
      InsertChosenPath("MF ", dialogs_.ShowOpenDialog(port_.DialogOwner(), "マクロファイルを開く",
                                                      {{"ﾏｸﾛﾌｧｲﾙ(*.txt;*.tpw)", "*.txt;*.tpw"}}, 1,
                                                      MacroDirFor(processes_.ProgramFolder())));
      break;
  }
}

void CommandInsertion::OnCommandItem(std::int32_t index) {
  if (index == kRemoveWaitsItem) {
    RemoveWaitLines();
  } else if (const std::optional<std::string_view> lines = CommandTemplate(index)) {
    InsertLines(*lines);
  } else if (onCapture) {
    onCapture(static_cast<CaptureMode>(index));
  }
}

void CommandInsertion::InsertRepeatBlock() {
  const auto answer = port_.InputBox("部分ループ", "ループ回数を入力してください");
  if (!answer) return;
  const std::string converted = ToHalfWidth(*answer);
  const std::string_view count = TrimSpaces(converted);
  if (count.empty() || !IsScriptNumber(count)) return;
  port_.ReplaceRange(WrapLinesEdit(port_.EditorText(), {port_.SelStart(), port_.SelLength()},
                                   "<r " + std::string(count) + ">", "</r>"));
}

void CommandInsertion::InsertChosenPath(std::string_view prefix, const std::string& path) {
  if (path.empty()) return;
  InsertLines(std::string(prefix) + path + std::string(kLineBreak));
}

void CommandInsertion::RemoveWaitLines() {
  if (!port_.ConfirmOkCancel("待ち時間の行を削除します。\r\nよろしいですか？")) return;
  port_.ReplaceEditorText(WithoutWaitLines(port_.EditorText()));
}

std::string WithoutWaitLines(std::string_view text) {
  std::string result;
  // Each kept piece gets a line break, the last one too, so the result can be one break longer
  // than the text.
  result.reserve(text.size() + kLineBreak.size());
  for (const std::string_view piece : SplitText(text, kLineBreak)) {
    // The player's own test of a wait line; a number is ASCII, so its bytes are its characters.
    const std::string_view trimmed = TrimSpaces(piece);
    if (trimmed.size() >= 2 && IsScriptNumber(trimmed)) continue;
    result.append(piece);
    result.append(kLineBreak);
  }
  return result;
}

}  // namespace tapwright
