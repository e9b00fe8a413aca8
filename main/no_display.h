#pragma once

namespace tesuro {

// The one line the window says when there is no display to open it on.
inline constexpr char kNoDisplayMessage[] =
    "画面がないためウィンドウを開けません。ウィンドウなしで計算するには tesuro-calc を使って"
    "ください / No display to open the window on; use tesuro-calc to compute without a window";

// True when Qt has somewhere to show the window: a platform named, or an X11 or Wayland
// display.
bool DisplayNamed();

// Until the application is made, a fatal message of Qt's (a display that cannot be reached)
// ends the program with the line above and status 1 instead of an abort and a core dump.
void ExitCleanlyWithoutADisplay();
void RestoreQtMessages();

}  // namespace tesuro
