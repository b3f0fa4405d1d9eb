#ifndef TAPWRIGHT_PLATFORM_WIN32_UI_RESOURCE_IDS_H_
#define TAPWRIGHT_PLATFORM_WIN32_UI_RESOURCE_IDS_H_

// Numbered resources of Tapwright.exe, shared by tapwright.rc and the code that loads them; plain #defines
// because the resource compiler reads this file too.

// Window icons in picture order. The idle one has the lowest number: Explorer shows the first icon as the
// program's own.
#define IDI_IDLE 101
#define IDI_RECORDING 102
#define IDI_KEY_RAPID_FIRE 103
#define IDI_MOUSE_RAPID_FIRE 104
#define IDI_PLAYING 105

#endif  // TAPWRIGHT_PLATFORM_WIN32_UI_RESOURCE_IDS_H_
