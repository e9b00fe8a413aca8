#pragma once

class QCoreApplication;

namespace tesuro {

// Qt's own texts (context menus, standard buttons) in Japanese, whatever the locale: the
// window is Japanese throughout. Without the translation installed they stay in English.
void LoadQtJapanese(QCoreApplication& application);

}  // namespace tesuro
