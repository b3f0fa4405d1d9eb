// Holds every #include of a room's header under a source folder to the rooms its room may use, as the
// folder's rooms.txt lists them, and names each include that runs up or sideways by file and line.
//
// check_include_rules SOURCE-FOLDER
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rooms {
  // Each room and the rooms right below it.
  std::map<std::string, std::vector<std::string>> below;
  // Each room and every room under it, however far down.
  std::map<std::string, std::set<std::string>> allowed;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Fills allowed for room and what is under it; false on a cycle or a room the table does not list.
bool CollectBelow(Rooms& rooms, const std::string& room, std::set<std::string>& visiting) {
  if (rooms.allowed.contains(room)) return true;
  if (!visiting.insert(room).second) {
    std::cerr << "rooms.txt: " << room << " is below itself\n";
    return false;
  }
  std::set<std::string> all;
  for (const std::string& lower : rooms.below[room]) {
    if (!rooms.below.contains(lower)) {
      std::cerr << "rooms.txt: " << room << " uses " << lower << ", which is not a room\n";
      return false;
    }
    if (!CollectBelow(rooms, lower, visiting)) return false;
    all.insert(lower);
    all.insert(rooms.allowed[lower].begin(), rooms.allowed[lower].end());
  }
  visiting.erase(room);
  rooms.allowed[room] = std::move(all);
  return true;
}

std::optional<Rooms> ReadRooms(const fs::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read " << file.string() << "\n";
    return std::nullopt;
  }
  Rooms rooms;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      std::cerr << file.string() << ":" << number << ": not a room line\n";
      return std::nullopt;
    }
    std::vector<std::string>& below = rooms.below[Trim(line.substr(0, colon))];
    std::istringstream words(line.substr(colon + 1));
    for (std::string word; words >> word;) below.push_back(word);
  }
  for (const auto& [room, below] : rooms.below) {
    std::set<std::string> visiting;
    if (!CollectBelow(rooms, room, visiting)) return std::nullopt;
  }
  return rooms;
}

// The room of a path inside the source folder: the longest room folder that holds it.
std::optional<std::string> RoomOf(const Rooms& rooms, const std::string& path) {
  std::optional<std::string> best;
  for (const auto& [room, below] : rooms.below) {
    if (path.size() > room.size() && path.starts_with(room) && path[room.size()] == '/' &&
        (!best || room.size() > best->size())) {
      best = room;
    }
  }
  return best;
}

std::string Join(const std::set<std::string>& rooms) {
  if (rooms.empty()) return "nothing";
  std::string text;
  for (const std::string& room : rooms) text += (text.empty() ? "" : " ") + room;
  return text;
}

bool IsSourceFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".rc";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_include_rules SOURCE-FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::optional<Rooms> rooms = ReadRooms(root / "rooms.txt");
  if (!rooms) return 2;

  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && IsSourceFile(entry.path())) {
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());

  const std::regex includeLine(R"re(^\s*#\s*include\s*("([^"]+)"|<([^>]+)>))re");
  int violations = 0;
  int checked = 0;
  for (const std::string& file : files) {
    const std::optional<std::string> room = RoomOf(*rooms, file);
    if (!room) {
      std::cout << file << ": is in no room of rooms.txt\n";
      ++violations;
      continue;
    }
    const std::set<std::string>& allowed = rooms->allowed.at(*room);
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, includeLine)) continue;
      const bool quoted = match[2].matched;
      const std::string included = quoted ? match[2].str() : match[3].str();
      // A header beside the file, a system header, or a header the build makes.
      if (included.find('/') == std::string::npos) continue;
      const std::optional<std::string> target = RoomOf(*rooms, included);
      if (!target) {
        // <gtest/gtest.h> and the like belong to no room; a quoted path with a folder must.
        if (!quoted) continue;
        std::cout << file << ":" << number << ": " << included << " is in no room of rooms.txt\n";
        ++violations;
        continue;
      }
      ++checked;
      if (*target == *room || allowed.contains(*target)) continue;
      std::cout << file << ":" << number << ": " << *room << " may not include " << included << " (" << *room
                << " may include " << Join(allowed) << ")\n";
      ++violations;
    }
  }
  if (violations > 0) {
    std::cout << violations << " include(s) break the rules of rooms.txt\n";
    return 1;
  }
  std::cout << "the includes of rooms of " << files.size() << " files (" << checked
            << " between rooms or within one) keep to rooms.txt\n";
  return 0;
}
