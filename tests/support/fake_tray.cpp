/*
 * Holds the shown icon in icon_ and logs only calls that would reach the shell, so Modify and
 * Remove leave no entry without an icon.
 */
#include "support/fake_tray.h"

namespace tapwright::testing {

bool FakeTray::Add(WindowIcon icon) {
  if (icon_) {
    Modify(icon);
    return true;
  }
  calls.push_back({Change::kAdd, icon});
  // The refused attempt stays in the log; icon_ stays empty, so a later Add tries again.
  if (refuseAdd) return false;
  icon_ = icon;
  return true;
}

void FakeTray::Modify(WindowIcon icon) {
  if (!icon_) return;
  calls.push_back({Change::kModify, icon});
  icon_ = icon;
}

void FakeTray::Remove() {
  if (!icon_) return;
  calls.push_back({Change::kRemove, *icon_});
  icon_.reset();
}

void FakeTray::Click(TrayClick click) {
  if (icon_ && handler_) handler_(click);
}

void FakeTray::RestartShell() {
  // The program heard "TaskbarCreated" and adds what it showed.
  if (icon_) calls.push_back({Change::kAdd, *icon_});
}

}  // namespace tapwright::testing
