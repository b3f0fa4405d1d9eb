// Whatever the settings file holds, reading it never crashes; writing it back changes nothing a read sees,
// and a value written reads back, or the write is refused when the file is no text. The two list settings
// decode anything, and what they encode decodes the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/hotkey_list.h"
#include "settings/ini_document.h"
#include "settings/schedule_list.h"
#include "settings/setting_keys.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

namespace {

using namespace tapwright;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Every name a line could give a section or a key, found without the parser's help.
void CollectNames(std::string_view text, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  sections.push_back("");
  sections.push_back(std::string(kSettingsSection));
  while (!text.empty() && sections.size() < 40 && keys.size() < 40) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = Trim(text.substr(0, end));
    if (line.starts_with('[') && line.find(']') != line.npos) {
      sections.emplace_back(Trim(line.substr(1, line.find(']') - 1)));
    } else if (line.find('=') != line.npos) {
      keys.emplace_back(Trim(line.substr(0, line.find('='))));
    }
    if (end == text.npos) break;
    text.remove_prefix(end + 1);
  }
}

void CheckIniRoundTrip(std::string_view text) {
  const IniDocument document = IniDocument::Parse(text);
  const std::string serialized = document.Serialize();
  const IniDocument reparsed = IniDocument::Parse(serialized);
  if (reparsed.Serialize() != serialized) __builtin_trap();
  std::vector<std::string> sections, keys;
  CollectNames(text, sections, keys);
  for (const std::string& section : sections) {
    for (const std::string& key : keys) {
      if (document.Get(section, key) != reparsed.Get(section, key)) __builtin_trap();
    }
  }

  // A storable entry made of pieces of the input reads back, and every other key keeps its value.
  const std::string_view key = keys.empty() ? std::string_view("Key") : std::string_view(keys.front());
  const std::string_view value = Trim(text.substr(0, text.find_first_of("\r\n")));
  if (IniEntryProblem(kSettingsSection, key, value)) return;
  IniDocument changed = IniDocument::Parse(serialized);
  changed.Set(kSettingsSection, key, value);
  const IniDocument changedReparsed = IniDocument::Parse(changed.Serialize());
  if (changedReparsed.Get(kSettingsSection, key) != value) __builtin_trap();
  for (const std::string& other : keys) {
    if (ToLowerText(other) == ToLowerText(key)) continue;
    if (changedReparsed.Get(kSettingsSection, other) != document.Get(kSettingsSection, other))
      __builtin_trap();
  }
  changed.Set(kSettingsSection, key, std::nullopt);
  if (IniDocument::Parse(changed.Serialize()).Get(kSettingsSection, key)) __builtin_trap();
}

void CheckLists(std::string_view text) {
  const std::vector<MacroHotkey> hotkeys = DecodeHotkeyList(text);
  const ListEncoding hotkeyValue = EncodeHotkeyListChecked(hotkeys);
  if (!hotkeyValue.leftOut.empty() || DecodeHotkeyList(hotkeyValue.value) != hotkeys) __builtin_trap();

  const std::vector<ScheduleEntry> schedule = DecodeScheduleList(text);
  const ListEncoding scheduleValue = EncodeScheduleListChecked(schedule);
  if (!scheduleValue.leftOut.empty() || DecodeScheduleList(scheduleValue.value) != schedule) __builtin_trap();
}

void CheckSettingsFile(std::string_view bytes) {
  testing::FakeDesktop desktop;
  desktop.AddFile("setting.ini", std::string(bytes));
  SettingsFile settings(desktop, desktop.codec, "setting.ini");
  const std::int32_t fontSize = settings.Read(setting::kFontSize);
  const std::string hotkeys = settings.ReadIniString(setting::kHotkey);
  DecodeHotkeyList(hotkeys);
  DecodeScheduleList(settings.ReadIniString(setting::kAuto));
  // A file that is no text is never written over, and the user is told.
  if (!SettingsText::Decode(desktop.codec, bytes).IsText()) {
    if (settings.WriteText(setting::kDefMacro, "C:\\マクロ\\朝.tpw").succeeded) __builtin_trap();
    if (desktop.ReadFileBytes("setting.ini") != bytes || settings.Problem().empty()) __builtin_trap();
    return;
  }
  if (!settings.WriteText(setting::kDefMacro, "C:\\マクロ\\朝.tpw").succeeded) __builtin_trap();
  if (settings.ReadIniString(setting::kDefMacro) != "C:\\マクロ\\朝.tpw") __builtin_trap();
  if (settings.Read(setting::kFontSize) != fontSize) __builtin_trap();
  // The file keeps its form, so every other key reads as before.
  if (settings.ReadIniString(setting::kHotkey) != hotkeys) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckIniRoundTrip(text);
  CheckLists(text);
  CheckSettingsFile(text);
  return 0;
}
