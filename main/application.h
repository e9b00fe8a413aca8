#pragma once

#include <QApplication>

namespace tesuro {

// The Tesuro application: its title, and the event dispatch that shows every error escaping
// an event handler in the error box instead of ending the program.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tesuro
