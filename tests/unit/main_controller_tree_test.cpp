#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"

namespace tapwright {
namespace {

using testing::FakeMainView;

// The closing backslash lets a file name be appended directly.
constexpr std::string_view kMacroFolder = "C:\\Tapwright\\Macro\\";

// The controller with a Macro folder of a sub-folder, a picture and two macros; started.
class MainControllerTreeTest : public MainControllerTest {
 public:
  // The tree gets five nodes from this. a.bmp holds a script despite its extension, while
  // picture.png holds bytes that give no text. Its length 6 is explicit because the literal
  // contains NULs, at which the string would otherwise end after "PNG".
  MainControllerTreeTest() {
    desktop.AddFolder("C:\\Tapwright\\Macro\\web");
    desktop.AddFile("C:\\Tapwright\\Macro\\web\\login.tpw", "KEY w\r\n");
    desktop.AddFile("C:\\Tapwright\\Macro\\b.txt", "KEY b\r\n");
    desktop.AddFile("C:\\Tapwright\\Macro\\a.bmp", "KEY p\r\n");
    desktop.AddFile("C:\\Tapwright\\Macro\\picture.png", std::string("\x89PNG\0\0", 6));
  }

  void StartWith(std::string settings = "") {
    Settings(std::move(settings));
    Start();
    ASSERT_TRUE(started);
  }
  // The first time the program starts; afterwards the tree is built again from the folder as it now is.
  void StartOrRebuild() {
    if (started) {
      controller.OnOptionItem(OptionItem::kTreeIcon);
    } else {
      StartWith();
    }
  }
  // The height of the middle of a row, in twips.
  static std::int32_t RowY(std::int32_t row) {
    return row * FakeMainView::kTreeRowTwips + FakeMainView::kTreeRowTwips / 2;
  }
  std::int32_t RowOf(std::string_view text) const {
    for (std::size_t i = 0; i < view.treeNodes.size(); ++i) {
      if (view.treeNodes[i].text == text) return static_cast<std::int32_t>(i);
    }
    ADD_FAILURE() << "no node " << text;
    return 0;
  }
  std::vector<std::string> TreeTexts() const {
    std::vector<std::string> texts;
    for (const MacroTreeNode& node : view.treeNodes) texts.push_back(node.text);
    return texts;
  }
  void Click(TreeMouseButton button, std::string_view text) {
    controller.OnTreeMouseUp(button, RowY(RowOf(text)));
  }
  // The current file, as the overwrite save names it; "" when it opens the save dialog instead.
  std::string CurrentFile() {
    view.calls.clear();
    view.confirmAnswer = false;
    const std::size_t requests = desktop.dialogs.requests.size();
    controller.OnFileMenuItem(FileMenuItem::kOverwriteSave);
    const std::vector<std::string> asked = view.CallsStartingWith("ConfirmOkCancel ");
    if (asked.empty()) {
      EXPECT_EQ(desktop.dialogs.requests.size(), requests + 1) << "the save dialog instead";
      return "";
    }
    return asked.front().substr(asked.front().find('\n') + 1);
  }
};

TEST_F(MainControllerTreeTest, StartUpShowsTheMacroFolderWithThePicturesTheOptionAsksFor) {
  struct Case {
    std::string settings;
    MacroTreeImage folderImage;
    MacroTreeImage fileImage;
  };
  // The option is read at start, so each case rewrites the settings and starts a controller and
  // view of its own on the shared desktop.
  for (const Case& c : {Case{"", MacroTreeImage::kNone, MacroTreeImage::kNone},
                        Case{"TreeIcon=1\r\n", MacroTreeImage::kFolder, MacroTreeImage::kFile}}) {
    desktop.AddFile(std::string(kIni), "[Macro]\r\n" + c.settings);
    FakeMainView view2;
    view2.mainWindow = view.mainWindow;
    MainController controller2{desktop.platform(), view2};
    ASSERT_TRUE(controller2.Start("").keepRunning);
    EXPECT_EQ(view2.CallsStartingWith("ShowMacroTree"), std::vector<std::string>{"ShowMacroTree 5"})
        << c.settings;
    ASSERT_EQ(view2.treeNodes.size(), 5u);
    // A top node has parent -1. login.tpw, directly after it, has parent 0, the index of "web".
    // With pictures on, a folder carries a second one for its open state; with them off both are
    // kNone.
    EXPECT_EQ(view2.treeNodes[0],
              (MacroTreeNode{"F0", "web", -1, c.folderImage,
                             c.folderImage == MacroTreeImage::kNone ? MacroTreeImage::kNone
                                                                    : MacroTreeImage::kOpenFolder}));
    EXPECT_EQ(view2.treeNodes[1].parent, 0);
    EXPECT_EQ(view2.treeNodes[4].image, c.fileImage) << c.settings;
    EXPECT_EQ(view2.treeIcons, c.fileImage != MacroTreeImage::kNone) << c.settings;
  }
}

// The cases run in order on one controller and build on each other. b.txt is still there for the
// last case because the fake dialogs record a delete without removing the file.
TEST_F(MainControllerTreeTest,
       SaveAsAlsoWhenCancelledTheIconOptionAndDeleteRebuildTheTreeTheOverwriteSaveDoesNot) {
  struct Case {
    const char* name;
    std::function<void(MainControllerTreeTest&)> act;
    bool rebuilds;
  };
  const Case cases[] = {
      {"save as, cancelled", [](MainControllerTreeTest& t) { t.controller.OnButton(MainButton::kSave); },
       true},
      {"save as",
       [](MainControllerTreeTest& t) {
         // The answer is queued before the button is pressed, because the dialog takes it during
         // that call. The case before this one queues none, which counts as cancelling.
         t.desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\Tapwright\\Macro\\saved.txt", 1});
         t.controller.OnButton(MainButton::kSave);
       },
       true},
      {"icon option", [](MainControllerTreeTest& t) { t.controller.OnOptionItem(OptionItem::kTreeIcon); },
       true},
      {"delete from the pop-up",
       [](MainControllerTreeTest& t) {
         t.Click(TreeMouseButton::kRight, "b.txt");
         t.controller.OnTreeMenuItem(TreeMenuItem::kDelete);
       },
       true},
      {"overwrite save",
       [](MainControllerTreeTest& t) {
         t.Click(TreeMouseButton::kLeft, "b.txt");
         t.controller.OnFileMenuItem(FileMenuItem::kOverwriteSave);
       },
       false},
  };
  StartWith();
  for (const Case& c : cases) {
    // A file another program made meanwhile shows only when the tree is built again.
    const std::string made = std::string("made by ") + c.name + ".txt";
    desktop.AddFile(std::string(kMacroFolder) + made, "x");
    view.calls.clear();
    c.act(*this);
    const std::vector<std::string> texts = TreeTexts();
    // Both sides are booleans, so a case fails if the file is missing after a rebuild and also if
    // it appears without one. The next check allows one rebuild at most.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), made) != texts.end(), c.rebuilds) << c.name;
    EXPECT_EQ(view.CallsStartingWith("ShowMacroTree").size(), c.rebuilds ? 1u : 0u) << c.name;
  }
  EXPECT_TRUE(view.treeIcons) << "the icon option was switched on";
  EXPECT_EQ(view.treeNodes.front().image, MacroTreeImage::kFolder);
}

TEST_F(MainControllerTreeTest, ALeftClickOnAFileLoadsItAndMakesItCurrentWhateverItsExtension) {
  StartWith();
  for (const auto& [text, path, script] :
       {std::tuple{"a.bmp", "C:\\Tapwright\\Macro\\a.bmp", "KEY p\r\n"},
        std::tuple{"b.txt", "C:\\Tapwright\\Macro\\b.txt", "KEY b\r\n"},
        std::tuple{"login.tpw", "C:\\Tapwright\\Macro\\web\\login.tpw", "KEY w\r\n"}}) {
    // For b.txt this selects the node, puts "KEY b" in the editor and makes the file's full path
    // current, so a later overwrite save would go to that file.
    Click(TreeMouseButton::kLeft, text);
    EXPECT_EQ(view.selectedTreeNode, RowOf(text));
    EXPECT_EQ(view.editorText, script) << text;
    EXPECT_EQ(CurrentFile(), path) << text;
  }
  EXPECT_TRUE(view.CallsStartingWith("PopUpTreeMenu").empty());
}

TEST_F(MainControllerTreeTest, AClickOnAFolderOrAFileThatGivesNoTextLoadsNothing) {
  StartWith();
  // Text that belongs to no file makes any load visible, as a load would replace it.
  view.editorText = "KEY mine";
  Click(TreeMouseButton::kLeft, "web");
  EXPECT_EQ(view.selectedTreeNode, RowOf("web"));
  EXPECT_EQ(view.editorText, "KEY mine");
  EXPECT_EQ(CurrentFile(), "");

  // A picture would be an empty script that an overwrite save puts over the picture.
  view.calls.clear();
  Click(TreeMouseButton::kLeft, "picture.png");
  EXPECT_EQ(view.editorText, "KEY mine");
  // A folder is passed over, but a file that gives no text is reported to the user, once.
  EXPECT_EQ(view.CallsStartingWith("ShowWarning").size(), 1u);
  EXPECT_EQ(CurrentFile(), "");
}

TEST_F(MainControllerTreeTest, ARightClickSelectsTheNodeAndOpensThePopUpAlsoOnAFolder) {
  StartWith();
  for (std::string_view text : {"web", "b.txt"}) {
    view.calls.clear();
    // Setting the field directly records no call, so the list below holds just what the click
    // caused: the selection first, then the pop-up.
    view.editorText = "KEY mine";
    Click(TreeMouseButton::kRight, text);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"SelectMacroTreeNode " + std::to_string(RowOf(text)),
                                                    "PopUpTreeMenu"}))
        << text;
    EXPECT_EQ(view.editorText, "KEY mine");
  }
}

TEST_F(MainControllerTreeTest, AClickOrDoubleClickBelowTheLastNodeDoesNothing) {
  StartWith();
  view.editorText = "KEY mine";
  // Rows count from 0, so the number of nodes is the first row past the end: with five nodes the
  // last is row 4 and this aims at row 5.
  const std::int32_t below = RowY(static_cast<std::int32_t>(view.treeNodes.size()));
  view.calls.clear();
  controller.OnTreeMouseUp(TreeMouseButton::kLeft, below);
  controller.OnTreeMouseUp(TreeMouseButton::kRight, below);
  controller.OnTreeDoubleClick(below);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(view.calls.empty()) << view.calls.front();
  EXPECT_EQ(desktop.TypedText(), U"");
}

// The script stays in the editor after playing, but the file does not become current, so an
// overwrite save asks for a name instead of writing over b.txt.
TEST_F(MainControllerTreeTest, ADoubleClickLoadsAndPlaysTheFileWithoutMakingItCurrent) {
  StartWith();
  controller.OnTreeDoubleClick(RowY(RowOf("b.txt")));
  EXPECT_EQ(view.editorText, "KEY b\r\n");
  EXPECT_EQ(desktop.TypedText(), U"b");
  EXPECT_EQ(CurrentFile(), "");

  // A folder, or a file that gives no text, plays nothing and leaves the editor's script.
  view.editorText = "KEY mine";
  controller.OnTreeDoubleClick(RowY(RowOf("web")));
  controller.OnTreeDoubleClick(RowY(RowOf("picture.png")));
  EXPECT_EQ(view.editorText, "KEY mine");
  // The typed text was not cleared, so the single "b" is still that of the first double-click.
  EXPECT_EQ(desktop.TypedText(), U"b");
}

TEST_F(MainControllerTreeTest, CopyPathAndDeleteLeaveTheEditorAndTheCurrentFile) {
  StartWith();
  Click(TreeMouseButton::kLeft, "b.txt");
  // The text now differs from the file, so loading b.txt again would be noticed at the end.
  view.editorText = "KEY edited";
  Click(TreeMouseButton::kRight, "login.tpw");
  controller.OnTreeMenuItem(TreeMenuItem::kCopyFullPath);
  EXPECT_EQ(desktop.clipboard.text, "C:\\Tapwright\\Macro\\web\\login.tpw");

  Click(TreeMouseButton::kRight, "b.txt");
  controller.OnTreeMenuItem(TreeMenuItem::kDelete);
  // Comparing the whole list shows that copying the path asked for no file operation and that the
  // delete asked for one.
  EXPECT_EQ(desktop.dialogs.operations, (std::vector<testing::FakeFileDialogs::Operation>{
                                            {view.mainWindow, "C:\\Tapwright\\Macro\\b.txt", "", 3}}));
  Click(TreeMouseButton::kRight, "web");
  controller.OnTreeMenuItem(TreeMenuItem::kDelete);
  EXPECT_EQ(desktop.dialogs.operations.back().from, "C:\\Tapwright\\Macro\\web");

  EXPECT_EQ(view.editorText, "KEY edited");
  // Neither the right-clicks on other nodes nor the delete of b.txt itself changes which file is
  // current.
  EXPECT_EQ(CurrentFile(), "C:\\Tapwright\\Macro\\b.txt");
}

TEST_F(MainControllerTreeTest, AClickOrDoubleClickOnAnEntryThatVanishedSaysSoAndRebuildsTheTree) {
  struct Case {
    const char* name;
    std::string text;
    std::string gone;
    bool doubleClick;
  };
  const Case cases[] = {
      {"click on a file", "b.txt", "C:\\Tapwright\\Macro\\b.txt", false},
      {"double-click on a file", "b.txt", "C:\\Tapwright\\Macro\\b.txt", true},
      {"click on a file in a folder", "login.tpw", "C:\\Tapwright\\Macro\\web\\login.tpw", false},
      {"click on a folder", "web", "C:\\Tapwright\\Macro\\web", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.AddFolder("C:\\Tapwright\\Macro\\web");
    desktop.AddFile("C:\\Tapwright\\Macro\\web\\login.tpw", "KEY w\r\n");
    desktop.AddFile("C:\\Tapwright\\Macro\\b.txt", "KEY b\r\n");
    StartOrRebuild();
    Click(TreeMouseButton::kLeft, "a.bmp");
    view.editorText = "KEY edited";
    // Another program takes it away; the tree still shows it.
    desktop.RemovePath(c.gone);
    const std::int32_t row = RowOf(c.text);
    view.calls.clear();
    // The message's own loop delivers the double-click the tree had posted: it finds nothing to play.
    view.whileBoxOpen = [&](const std::string&) { controller.OnTreeDoubleClick(RowY(row)); };
    if (c.doubleClick) {
      controller.OnTreeDoubleClick(RowY(row));
    } else {
      controller.OnTreeMouseUp(TreeMouseButton::kLeft, RowY(row));
    }
    view.whileBoxOpen = nullptr;
    EXPECT_EQ(view.CallsStartingWith("Show"),
              (std::vector<std::string>{
                  "ShowMacroTree " + std::to_string(view.treeNodes.size()),
                  "ShowWarning 見つかりません。\r\n" + c.gone + "\r\nマクロの一覧を作り直しました。"}));
    const std::vector<std::string> texts = TreeTexts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), c.text), texts.end());
    EXPECT_EQ(view.editorText, "KEY edited");
    EXPECT_EQ(desktop.TypedText(), U"");
    EXPECT_EQ(CurrentFile(), "C:\\Tapwright\\Macro\\a.bmp");
  }
}

TEST_F(MainControllerTreeTest, AFileThatVanishedIsNotDeletedAndItsPathStillCopies) {
  StartWith();
  desktop.RemovePath("C:\\Tapwright\\Macro\\b.txt");
  Click(TreeMouseButton::kRight, "b.txt");
  controller.OnTreeMenuItem(TreeMenuItem::kCopyFullPath);
  EXPECT_EQ(desktop.clipboard.text, "C:\\Tapwright\\Macro\\b.txt");
  view.calls.clear();
  controller.OnTreeMenuItem(TreeMenuItem::kDelete);
  EXPECT_TRUE(desktop.dialogs.operations.empty());
  EXPECT_EQ(view.CallsStartingWith("ShowMacroTree"), std::vector<std::string>{"ShowMacroTree 4"});
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"web", "login.tpw", "a.bmp", "picture.png"}));
  EXPECT_TRUE(view.CallsStartingWith("ShowWarning").empty());
}

TEST_F(MainControllerTreeTest, OpenMacroFolderStartsExplorerWhenTheFolderExists) {
  StartWith();
  controller.OnTreeMenuItem(TreeMenuItem::kOpenMacroFolder);
  EXPECT_EQ(desktop.processes.started, std::vector<std::string>{"explorer.exe C:\\Tapwright\\Macro\\,/e"});
  desktop.RemovePath("C:\\Tapwright\\Macro");
  controller.OnTreeMenuItem(TreeMenuItem::kOpenMacroFolder);
  // The count stays at the one start from above, so the second choice started nothing.
  EXPECT_EQ(desktop.processes.started.size(), 1u);
}

}  // namespace
}  // namespace tapwright
