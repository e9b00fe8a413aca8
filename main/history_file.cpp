// The expression history kept across runs: history.txt beside the settings file, the newest
// expressions one a line, read at start-up and written after each report. It is never part
// of the settings file, and a history that cannot be read or written is no reason to trouble
// the user: the window then keeps this run's history only.
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "main/form1.h"
#include "settings/file_system.h"

namespace tesuro {

std::filesystem::path HistoryFileBeside(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "history.txt";
}

void TForm1::LoadHistory() {
    std::string text;
    if (RealFileSystem().ReadFile(HistoryFileBeside(settingsFile_), text) ==
        FileSystem::ReadStatus::kRead) {
        display_.RestoreHistory(text);
    }
}

void TForm1::SaveHistory() const {
    const std::string text = HistoryFileText(display_.history());
    const std::filesystem::path file = HistoryFileBeside(settingsFile_);
    if (!QDir().mkpath(QFile::decodeName(file.parent_path().c_str()))) {
        return;
    }
    QSaveFile out(QFile::decodeName(file.c_str()));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(text.data(), qint64(text.size()));
        out.commit();
    }
}

}  // namespace tesuro
