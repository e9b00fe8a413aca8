#pragma once

class QWidget;

namespace tesuro {

// Asks the X11 window manager for a frame without resize handles: Qt's xcb plugin requests
// them for every titled window, fixed size or not. Elsewhere it does nothing.
void AskForAFixedFrame(QWidget& window);

}  // namespace tesuro
