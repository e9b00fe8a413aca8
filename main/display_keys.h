#pragma once

#include <QString>

namespace tesuro {

// A text of the display as the clipboard takes it: plain, its lines ended as the platform
// ends them.
QString WithPlatformLineEnds(QString text);

}  // namespace tesuro
