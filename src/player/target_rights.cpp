#include "player/target_rights.h"

namespace tapwright {
namespace {

// Enough for a title the user recognises in the status bar.
constexpr std::size_t kTitleUnits = 256;

}  // namespace

TargetRightsWatch::TargetRightsWatch(WindowSystem& windows, Processes& processes)
    : windows_(windows), processes_(processes) {}

void TargetRightsWatch::StartPlayback() {
  lastLooked_ = 0;
  told_ = false;
}

void TargetRightsWatch::BeforeInput() {
  if (told_) return;
  const WindowHandle target = windows_.Foreground();
  if (target == 0 || target == lastLooked_) return;
  lastLooked_ = target;
  const std::uint32_t process = windows_.OwnerOf(target).process;
  if (process == 0) return;
  // Without its own level the program cannot compare, and says nothing rather than something wrong.
  const std::optional<std::uint32_t> own = processes_.IntegrityLevelOf(0);
  if (!own) return;
  // A process that will not even be looked at is one with more rights.
  const std::optional<std::uint32_t> level = processes_.IntegrityLevelOf(process);
  if (level && *level <= *own) return;
  told_ = true;
  if (onOutOfReach) onOutOfReach(OutOfReachMessage(windows_.TextOf(target, kTitleUnits)));
}

std::string OutOfReachMessage(std::string_view title) {
  return "対象のウィンドウは管理者として実行されているため、入力が届きません: " + std::string(title);
}

}  // namespace tapwright
