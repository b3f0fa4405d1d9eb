#pragma once

namespace tapwright {

// The pictures of the main window's image list `il`, numbered as the list holds them.
enum class WindowIcon { kIdle = 1, kRecording = 2, kKeyRapidFire = 3, kMouseRapidFire = 4, kPlaying = 5 };

}  // namespace tapwright
