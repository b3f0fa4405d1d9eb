#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_dialogs.h"
#include "platform/file_system.h"

namespace tapwright::testing {

// The common dialogs, answered from the test's script in order and recording what they were asked. A dialog
// with no answer left is cancelled. It does not model the dialogs' own checks (a missing folder, the
// overwrite prompt): the scripted answer is what the user got past them.
class FakeFileDialogs final : public FileDialogs {
 public:
  explicit FakeFileDialogs(FileSystem& files) : files_(files) {}

  enum class Kind { kOpen, kSave, kFolder };
  struct Request {
    Kind kind = Kind::kOpen;
    WindowHandle owner = 0;
    std::string title;
    DialogFilter filter;
    std::int32_t filterIndex = 0;
    std::string initialFolder;
    friend bool operator==(const Request&, const Request&) = default;
  };
  struct Operation {
    WindowHandle owner = 0;
    std::string from;
    std::string to;
    std::int32_t operation = 0;
    friend bool operator==(const Operation&, const Operation&) = default;
  };

  std::string ShowOpenDialog(WindowHandle owner, std::string_view title, const DialogFilter& filter,
                             std::int32_t filterIndex, std::string_view initialFolder) override {
    requests.push_back(
        {Kind::kOpen, owner, std::string(title), filter, filterIndex, std::string(initialFolder)});
    return Next(openAnswers).value_or(std::string());
  }
  std::optional<SaveDialogResult> ShowSaveDialogRaw(WindowHandle owner, std::string_view title,
                                                    const DialogFilter& filter, std::int32_t filterIndex,
                                                    std::string_view initialFolder) override {
    requests.push_back(
        {Kind::kSave, owner, std::string(title), filter, filterIndex, std::string(initialFolder)});
    return Next(saveAnswers).value_or(std::nullopt);
  }
  // Asks, as the real one does, only when a file of that name exists.
  bool ConfirmReplace(WindowHandle, std::string_view, std::string_view path) override {
    if (files_.GetPathKind(path) != PathKind::kFile) return true;
    replaceQuestions.emplace_back(path);
    return Next(replaceAnswers).value_or(false);
  }
  std::string ShowFolderDialog(WindowHandle owner, std::string_view title) override {
    requests.push_back({Kind::kFolder, owner, std::string(title), {}, 0, {}});
    return Next(folderAnswers).value_or(std::string());
  }
  std::int32_t ShellFileOperation(WindowHandle owner, std::string_view from, std::string_view to,
                                  std::int32_t operation) override {
    operations.push_back({owner, std::string(from), std::string(to), operation});
    return operationResult;
  }

  // What the user leaves in each dialog; "" and nothing stand for a cancel.
  std::deque<std::string> openAnswers;
  std::deque<std::optional<SaveDialogResult>> saveAnswers;
  std::deque<std::string> folderAnswers;
  // Whether the user agrees to replace the file asked about; unscripted questions are declined.
  std::deque<bool> replaceAnswers;
  std::int32_t operationResult = 0;

  std::vector<Request> requests;
  std::vector<std::string> replaceQuestions;
  std::vector<Operation> operations;

 private:
  FileSystem& files_;

  template <typename T>
  static std::optional<T> Next(std::deque<T>& answers) {
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

}  // namespace tapwright::testing
