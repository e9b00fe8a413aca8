/*
 * Keeps one window's size and position in a small INI file, under [Window] as X, Y, Width and
 * Height. Reading parses the file with IniFile, drops numbers beyond ±kLargest and sizes below
 * kSmallest, and gives a single QRect. Restoring always applies that size but applies the position
 * only when it meets some screen's available area. FitIntoScreen then shrinks and moves the framed
 * window into its screen, and SaveWindowPlace writes the four numbers back through QSaveFile.
 */
#include "main/window_place.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <string>

#include "engine/number_text.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace tesuro {
namespace {

constexpr char kSection[] = "Window";
// Larger than any screen yet small enough that no arithmetic on it overflows.
constexpr int kLargest = 100000;
constexpr int kSmallest = 100;

// Gives nothing for a missing key, for text WholeNumberOf rejects, or for a value past ±kLargest,
// so the cast to int is exact.
std::optional<int> Number(const IniFile& ini, const char* key) {
    const std::optional<std::string> text = ini.Get(kSection, key);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> value = WholeNumberOf(*text);
    if (!value || *value < -kLargest || *value > kLargest) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::filesystem::path JournalWindowPlaceFile() {
    return DefaultSettingsPath().parent_path() / "journal-window.ini";
}

std::optional<QRect> ReadWindowPlace(const std::filesystem::path& file) {
    std::string text;
    if (RealFileSystem().ReadFile(file, text) != FileSystem::ReadStatus::kRead) {
        return std::nullopt;
    }
    const IniFile ini = IniFile::Parse(text);
    const std::optional<int> x = Number(ini, "X");
    const std::optional<int> y = Number(ini, "Y");
    const std::optional<int> width = Number(ini, "Width");
    const std::optional<int> height = Number(ini, "Height");
    // One bad key discards the whole place. x and y may be negative, down to -kLargest, but a
    // width of 99 or less rejects it.
    if (!x || !y || !width || !height || *width < kSmallest || *height < kSmallest) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

void RestoreWindowPlace(QWidget& window, const std::filesystem::path& file) {
    const std::optional<QRect> place = ReadWindowPlace(file);
    if (!place) {
        return;
    }
    window.resize(place->size());
    // A place on a screen no longer attached would hide the window.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(*place)) {
            window.move(place->topLeft());
            return;
        }
    }
}

void FitIntoScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    // The frame's title bar and borders, as the window system gives them once shown.
    const QSize frame = window.frameGeometry().size() - window.size();
    // The largest inside the window may have is the available area less the frame, and at least
    // 1×1. For example, a room of 1920×1040 with a 2×30 frame gives 1918×1010.
    const QSize most = (room.size() - frame).expandedTo(QSize(1, 1));
    // The minimum size is lowered first, because resize never goes below the minimum.
    window.setMinimumSize(window.minimumSize().boundedTo(most));
    window.resize(window.size().boundedTo(most));
    QRect place = window.frameGeometry();
    // The frame's left edge is clamped so its right edge stays inside the room; QRect's right() is
    // left+width-1, hence the +1. When the frame is wider than the room, the max keeps clamp's
    // bounds in order, and the frame starts at the room's left edge.
    place.moveLeft(std::clamp(place.left(), room.left(),
                              std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(),
                             std::max(room.top(), room.bottom() - place.height() + 1)));
    window.move(place.topLeft());
}

bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& file) {
    IniFile ini;
    const bool set = ini.Set(kSection, "X", std::to_string(window.x())) &&
                     ini.Set(kSection, "Y", std::to_string(window.y())) &&
                     ini.Set(kSection, "Width", std::to_string(window.width())) &&
                     ini.Set(kSection, "Height", std::to_string(window.height()));
    const QString path = QFile::decodeName(file.c_str());
    if (!set || !QDir().mkpath(QFile::decodeName(file.parent_path().c_str()))) {
        return false;
    }
    const std::string text = ini.Text();
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) &&
           out.write(text.data(), qint64(text.size())) == qint64(text.size()) && out.commit();
}

}  // namespace tesuro
