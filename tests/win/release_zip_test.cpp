// The release zip as a user gets it: the names it stores, the folder unzip makes of it, and the program
// started from that folder under Wine, opening its help files in notepad, showing its version and playing a
// sample macro.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "support/script_text.h"
#include "tapwright_session.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

namespace fs = std::filesystem;
using testing::WaitUntil;

// The five values come from the command line. main sets them before the tests run, and the tests
// only read them.
std::wstring zipPath;
std::wstring unpackedFolder;
std::wstring distFolder;
std::wstring xdotool;
std::string version;

std::string ReleaseName() { return "Tapwright-" + version; }
std::wstring ProgramFolder() { return unpackedFolder + L"\\" + Utf8ToWide(ReleaseName()); }

// The generic form has forward slashes, as the names in the zip do, so that paths from the disk
// and names from the zip can be compared as plain strings.
std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// What the zip must hold, relative to its top folder: the program and every file of dist.
std::set<std::string> ExpectedFiles() {
  // The program is not taken from dist, so it is named here by hand.
  std::set<std::string> files = {"Tapwright.exe"};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(distFolder))) {
    // Folders are left out, so an empty folder in dist is not expected anywhere.
    if (entry.is_regular_file()) files.insert(Utf8Of(fs::relative(entry.path(), fs::path(distFolder))));
  }
  return files;
}

// What Notepad and the program read from a shipped file: the source's text with CR LF.
std::wstring ShippedText(const std::string& relative) {
  return Utf8ToWide(testing::WithCrLf(testing::ReadFileBytes(WideToUtf8(distFolder) + "\\" + relative)));
}

// The first call asks for the length and the second one converts. Bytes that are invalid in the
// code page make the call fail instead of being replaced, and the text returned then differs from
// the shipped one, so the comparison reports it. Empty input is answered first because the API
// treats a length of 0 as an error.
std::wstring DecodeCp932(const std::string& bytes) {
  if (bytes.empty()) return L"";
  const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return L"(not code page 932)";
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                      length);
  return text;
}

// Where two texts part, for a failure message that fits on a screen.
std::string FirstDifference(const std::wstring& got, const std::wstring& wanted) {
  // Stops at the first character that differs, or at the end of the shorter text when one is the
  // beginning of the other.
  std::size_t at = 0;
  while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
  const std::size_t lineStart = at == 0 ? 0 : got.rfind(L'\n', at - 1) + 1;
  const auto character = [&](const std::wstring& text) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", at < text.size() ? static_cast<unsigned>(text[at]) : 0u);
    return at < text.size() ? std::string(code) : std::string("the end");
  };
  const auto line = [&](const std::wstring& text) {
    // The same start holds for both texts, as they agree up to the difference. On a last line
    // without a line break the length becomes very large, and substr stops at the end of the text.
    return WideToUtf8(text.substr(lineStart, text.find_first_of(L"\r\n", lineStart) - lineStart));
  };
  const auto lineNumber = std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(at), L'\n') + 1;
  return "line " + std::to_string(lineNumber) + ", column " + std::to_string(at - lineStart + 1) + ": " +
         character(got) + " instead of " + character(wanted) + " in 「" + line(got) + "」, wanted 「" +
         line(wanted) + "」";
}

struct ZipEntry {
  std::string name;
  std::uint16_t flags = 0;
};

// Reads from the highest byte down: the bytes 34 12 (hex) with size 2 give 0x1234. The cast to
// unsigned char keeps bytes from 0x80 on from being sign-extended into the higher bits. The caller
// sees to it that at + size lies within the bytes.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The central directory, the list an unpacker such as Windows' Explorer reads the names from; empty when
// the file is no zip.
std::vector<ZipEntry> CentralDirectory(const std::string& zip) {
  // The record that ends a zip is searched from the back, because it follows all the file data and
  // its signature could also occur inside that data. Its fixed part is 22 bytes long.
  const std::size_t end = zip.rfind("PK\x05\x06");
  if (end == std::string::npos || end + 22 > zip.size()) return {};
  // At offset 10 stands the number of entries and at 16 the place where the directory starts.
  const std::uint32_t count = LittleEndian(zip, end + 10, 2);
  std::size_t at = LittleEndian(zip, end + 16, 4);
  std::vector<ZipEntry> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Each entry has 46 fixed bytes, followed by its name, extra field and comment. A wrong
    // signature or an entry that starts too near the end record gives an empty list, not the part
    // read so far.
    if (at + 46 > end || zip.compare(at, 4, "PK\x01\x02") != 0) return {};
    const std::uint32_t nameLength = LittleEndian(zip, at + 28, 2);
    const std::uint32_t extraLength = LittleEndian(zip, at + 30, 2);
    const std::uint32_t commentLength = LittleEndian(zip, at + 32, 2);
    entries.push_back(
        {zip.substr(at + 46, nameLength), static_cast<std::uint16_t>(LittleEndian(zip, at + 8, 2))});
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// Reads the zip's own bytes instead of the unpacked files, as the UTF-8 flag of a name is lost
// once an unpacker has made a file of it.
TEST(ReleaseZip, IsNamedForTheVersionAndHoldsOneFolderWithItsJapaneseNamesMarkedUtf8) {
  EXPECT_EQ(WideToUtf8(fs::path(zipPath).filename().wstring()), ReleaseName() + ".zip");
  const std::vector<ZipEntry> entries = CentralDirectory(testing::ReadFileBytes(WideToUtf8(zipPath)));
  ASSERT_FALSE(entries.empty()) << "no central directory";
  const std::string top = ReleaseName() + "/";
  std::set<std::string> files;
  int japaneseNames = 0;
  for (const ZipEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    ASSERT_TRUE(entry.name.starts_with(top));
    bool ascii = true;
    for (const char c : entry.name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
      ++japaneseNames;
      EXPECT_NE(entry.flags & 0x800, 0) << "a UTF-8 name without the flag reads as the OEM code page";
    }
    // Names that end in a slash are folders, which ExpectedFiles does not list. The rest lose the
    // top folder, so that "Tapwright-1.2.3/ReadMe.txt" is compared as "ReadMe.txt".
    if (!entry.name.ends_with("/")) files.insert(entry.name.substr(top.size()));
  }
  EXPECT_EQ(files, ExpectedFiles());
  // Without a single Japanese name the check of the flag above would pass without having looked at
  // anything.
  EXPECT_GT(japaneseNames, 0);
}

// The file names are compared from the folder above the program's, so a file unpacked beside the
// top folder fails the test too.
TEST(ReleaseZip, UnpacksToTheProgramWithTheUserFilesInCodePage932WithCrLf) {
  std::set<std::string> unpacked;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(unpackedFolder))) {
    if (entry.is_regular_file())
      unpacked.insert(Utf8Of(fs::relative(entry.path(), fs::path(unpackedFolder))));
  }
  std::set<std::string> expected;
  for (const std::string& file : ExpectedFiles()) expected.insert(ReleaseName() + "/" + file);
  EXPECT_EQ(unpacked, expected);

  for (const std::string& file : ExpectedFiles()) {
    if (file == "Tapwright.exe") continue;
    SCOPED_TRACE(file);
    const std::string bytes = testing::ReadFileBytes(WideToUtf8(ProgramFolder()) + "\\" + file);
    const std::wstring text = DecodeCp932(bytes);
    // The texts are compared outside the macro's own printing, so that a failure shows the first
    // difference and not two whole files.
    EXPECT_TRUE(text == ShippedText(file)) << FirstDifference(text, ShippedText(file));
  }
}

// The version must have three numeric parts. 1.2.3 is expected as 0x00010002 in the upper and
// 0x00030000 in the lower half, with the build number 0 in the lowest 16 bits.
TEST(ReleaseZip, TheProgramFileCarriesTheVersionInItsNumbersAndTexts) {
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch), 3) << version;
  const std::wstring exe = ProgramFolder() + L"\\Tapwright.exe";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
  // VerQueryValueW hands out pointers into the block, here and below, so the block has to outlive
  // them.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
  EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
  EXPECT_EQ(fixed->dwProductVersionMS, major << 16 | minor);
  EXPECT_EQ(fixed->dwProductVersionLS, patch << 16);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 4u);
  wchar_t table[32];
  // The string table is named after the first pair of language and code page, in hexadecimal:
  // 0x0411 and 0x04B0 would give \StringFileInfo\041104B0\. The check before it makes sure that
  // the 4 bytes of one pair are there.
  std::swprintf(table, 32, L"\\StringFileInfo\\%04X%04X\\", translation[0], translation[1]);
  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    SCOPED_TRACE(WideToUtf8(name));
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), (std::wstring(table) + name).c_str(),
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(WideToUtf8(text), version + ".0") << "the version with build number 0";
  }
}

// Gives .txt the text file type for the test's time, as every Windows has it; a fresh Wine prefix has the
// type but not the extension, so the shell would open nothing.
class TextFileAssociation {
 public:
  // An existing .txt key is left untouched, whatever it holds. Failure to create one is not
  // reported here; it shows later, when no notepad window appears.
  TextFileAssociation() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return;
    }
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      return;
    }
    const wchar_t type[] = L"txtfile";
    // The size is in bytes and includes the terminating null, as REG_SZ data should.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(type), sizeof type);
    RegCloseKey(key);
    created_ = true;
  }
  ~TextFileAssociation() {
    if (created_) RegDeleteKeyW(HKEY_CLASSES_ROOT, L".txt");
  }
  TextFileAssociation(const TextFileAssociation&) = delete;
  TextFileAssociation& operator=(const TextFileAssociation&) = delete;

 private:
  // Set only when this object made the key, so that the destructor never removes one that was
  // there before.
  bool created_ = false;
};

// A program started by the shell on the test's behalf, ended at the end of the scope.
class StartedProgram {
 public:
  // Finds the process through its window, as the shell hands the test no handle. If it cannot be
  // opened, the handle stays null and the destructor does nothing. The two rights are those needed
  // to end the process and wait for it.
  explicit StartedProgram(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  }
  ~StartedProgram() {
    if (process_ == nullptr) return;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

 private:
  HANDLE process_ = nullptr;
};

// Tapwright.exe started where it was unpacked, with that folder as its current folder.
class UnpackedTapwright {
 public:
  UnpackedTapwright() {
    const std::wstring exe = ProgramFolder() + L"\\Tapwright.exe";
    // CreateProcessW may write to the command line, so it gets a modifiable string. The quotes
    // keep a path with spaces in one piece.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {sizeof startup};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        ProgramFolder().c_str(), &startup, &process_)) {
      // The error code is read before another call can change it.
      startError_ = GetLastError();
      process_ = {};
    }
  }
  // After a successful Close the process has already ended and only the handles are closed. When a
  // test stops early, the program is still running and is ended here, so that it does not outlive
  // the test.
  ~UnpackedTapwright() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  UnpackedTapwright(const UnpackedTapwright&) = delete;
  UnpackedTapwright& operator=(const UnpackedTapwright&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  DWORD startError() const { return startError_; }

  // Asks for the window again and again for up to 20 seconds, since the process needs time to
  // create and show it. Hidden windows of the class do not count; null means that none became
  // visible.
  HWND WaitForVisibleMainWindow() const {
    HWND main = nullptr;
    WaitUntil(
        [&] {
          for (HWND window : testing::WindowsOfProcess(process_.dwProcessId, L"TapwrightMain")) {
            if (IsWindowVisible(window)) main = window;
          }
          return main != nullptr;
        },
        20000);
    return main;
  }
  // #32770 is the window class of the system's dialogs, message boxes included.
  HWND WaitForDialog() const {
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
          for (HWND window : testing::WindowsOfProcess(process_.dwProcessId, L"#32770")) {
            if (IsWindowVisible(window)) dialog = window;
          }
          return dialog != nullptr;
        },
        10000);
    return dialog;
  }
  // The message is posted, not sent, so that the test does not hang in a program that fails to
  // answer. True means that the process itself ended within 15 seconds, not just that the window
  // went away.
  bool Close(HWND main) const {
    PostMessageW(main, WM_CLOSE, 0, 0);
    return WaitForSingleObject(process_.hProcess, 15000) == WAIT_OBJECT_0;
  }

 private:
  PROCESS_INFORMATION process_{};
  DWORD startError_ = 0;
};

// Chooses an item of the Help menu by its access key, as a user would from the keyboard, with the main window
// in front again after a notepad had it.
bool ChooseHelpItem(HWND main, wchar_t accessKey) {
  // xdotool's keys go to the window with the X focus, so the main window is brought to the front
  // first and xdotool then focuses it on the X side too. Alt+H opens the menu and the single key
  // after it chooses the item; for 'r' the command ends in "alt+h r".
  SetForegroundWindow(main);
  if (!WaitUntil([&] { return GetForegroundWindow() == main; }, 5000)) return false;
  return testing::StartXdotool(xdotool,
                               L"search --onlyvisible --classname tapwright.exe windowfocus --sync key "
                               L"--delay 100 alt+h " +
                                   std::wstring(1, accessKey));
}

struct NotepadSearch {
  std::wstring titlePart;
  HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match. The title only has to contain the
// file's name, because Notepad adds its own to it.
BOOL CALLBACK FindNotepadWithTitle(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<NotepadSearch*>(data);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpW(className, L"Notepad") == 0 && IsWindowVisible(window) &&
      testing::WindowText(window).find(search.titlePart) != std::wstring::npos) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// WM_GETTEXTLENGTH does not count the terminating null, but WM_GETTEXT needs room for it, hence
// the + 1. The text is then cut to the number of characters really copied, which may be less than
// the length first given.
std::wstring FullText(HWND window) {
  const auto length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                                    reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

TEST(ReleaseZip, TheUnpackedProgramOpensItsHelpFilesInNotepadAndShowsItsVersion) {
  // Declared before the program, so it is destroyed after it: the association lasts as long as the
  // program can ask the shell to open a file.
  TextFileAssociation association;
  UnpackedTapwright tapwright;
  ASSERT_TRUE(tapwright.started()) << "error " << tapwright.startError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);

  for (const auto& [accessKey, file] :
       {std::pair{L'r', "ReadMe.txt"}, std::pair{L't', "操作記録名一覧.txt"}}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(ChooseHelpItem(main, accessKey));
    NotepadSearch search{Utf8ToWide(file)};
    ASSERT_TRUE(WaitUntil(
        [&] {
          EnumWindows(FindNotepadWithTitle, reinterpret_cast<LPARAM>(&search));
          return search.found != nullptr;
        },
        15000))
        << "no notepad window with the file";
    // Ends this notepad at the close of each round, after its text has been read and before the
    // next file is opened.
    const StartedProgram notepad(search.found);
    const HWND edit = FindWindowExW(search.found, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    const std::wstring text = FullText(edit);
    EXPECT_TRUE(text == ShippedText(file)) << "Notepad shows " << FirstDifference(text, ShippedText(file));
  }

  ASSERT_TRUE(ChooseHelpItem(main, L'v'));
  const HWND box = tapwright.WaitForDialog();
  ASSERT_NE(box, nullptr);
  const std::wstring message = testing::DialogMessage(box);
  // Only the part before the first tab is compared; without a tab it is the whole message.
  EXPECT_EQ(WideToUtf8(message.substr(0, message.find(L'\t'))), "Tapwright Ver" + version);
  // Does what a click on OK would do. The box must be gone before the main window is asked to
  // close, as a message box keeps its owner waiting until it is answered.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  EXPECT_TRUE(tapwright.Close(main));
}

// The macro types into whatever window has the focus, so notepad is emptied and focused before the
// program starts. Given a macro file on its command line, the program has to play it and end by
// itself within 30 seconds with exit code 0.
TEST(ReleaseZip, ASampleMacroOfTheUnpackedFolderPlaysIntoNotepad) {
  testing::NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  notepad.Clear();
  ASSERT_TRUE(notepad.Focus());
  const std::wstring exe = ProgramFolder() + L"\\Tapwright.exe";
  const testing::ChildResult result =
      testing::RunChild(exe, L"\"" + exe + L"\" \"" + ProgramFolder() + L"\\Macro\\挨拶.tpw\"", 30000);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0u) << result.standardError;
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"Hello, Tapwright!\r\nA\r\n")), "Hello, Tapwright!\r\nA\r\n");
}

}  // namespace
}  // namespace tapwright

// InitGoogleTest takes its own options out of argv first, so the count covers the program's name
// and the five arguments. A wrong count returns 2, which differs from the 1 that failed tests
// give.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s ZIP UNPACKED-FOLDER DIST-FOLDER PATH-OF-XDOTOOL VERSION\n", argv[0]);
    return 2;
  }
  tapwright::zipPath = tapwright::testing::WindowsPath(argv[1]);
  tapwright::unpackedFolder = tapwright::testing::WindowsPath(argv[2]);
  tapwright::distFolder = tapwright::testing::WindowsPath(argv[3]);
  tapwright::xdotool = tapwright::testing::WindowsPath(argv[4]);
  tapwright::version = argv[5];
  return RUN_ALL_TESTS();
}
