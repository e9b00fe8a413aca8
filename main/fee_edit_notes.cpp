#include "main/fee_edit_notes.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

namespace tesuro {
namespace {

struct ScheduleEdits {
    const char* table;                 // the rules page's table text
    std::array<const char*, 3> edits;  // 最低, 率, 最大
    const char* box;
    const char* note;
};

constexpr std::array<ScheduleEdits, 2> kSchedules{{
    {"UnitBands", {"Edit1", "Edit2", "Edit3"}, "GroupBox1", "UnitTableInUse"},
    {"MiniBands", {"Edit4", "Edit5", "Edit6"}, "GroupBox2", "MiniTableInUse"},
}};

QLabel* NoteLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  int pixels) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    return label;
}

// A text of blanks only is no table, as the settings read it.
void FollowTheTable(const QString& table, const ScheduleEdits& schedule, QWidget& window) {
    const bool inUse = !table.trimmed().isEmpty();
    for (const char* name : schedule.edits) {
        if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name))) {
            edit->setEnabled(!inUse);
        }
    }
    if (auto* note = window.findChild<QLabel*>(QString::fromLatin1(schedule.note))) {
        note->setVisible(inUse);
    }
}

}  // namespace

void AddFeeEditNotes(QWidget& window) {
    for (const ScheduleEdits& schedule : kSchedules) {
        auto* box = window.findChild<QWidget*>(QString::fromLatin1(schedule.box));
        auto* table = window.findChild<QLineEdit*>(QString::fromLatin1(schedule.table));
        if (box == nullptr || table == nullptr) {
            continue;
        }
        // On the box's title line, right of the title.
        QLabel* note = NoteLabel(box, schedule.note, QStringLiteral("手数料表を使用中"),
                                 QRect(120, 0, 100, 16), 11);
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        note->hide();
        for (const char* bound : {schedule.edits[0], schedule.edits[2]}) {
            if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(bound))) {
                edit->setPlaceholderText(QStringLiteral("なし"));
            }
        }
        QObject::connect(
            table, &QLineEdit::textChanged, box,
            [&window, &schedule](const QString& now) { FollowTheTable(now, schedule, window); });
        FollowTheTable(table->text(), schedule, window);
    }
    // One line between the groups and the keys: how "none" is typed, or, while a maximum of 0
    // yen is active, the warning in its place.
    if (auto* page = window.findChild<QWidget*>(QStringLiteral("TabSheet2"))) {
        QLabel* warning = NoteLabel(page, "MaxFeeWarning",
                                    QStringLiteral("最大手数料0円: すべての手数料が0円になります"),
                                    QRect(4, 345, 238, 14), 10);
        warning->setStyleSheet(QStringLiteral("color: #b00000;"));
        warning->hide();
        NoteLabel(page, "NoneNote", QStringLiteral("最低・最大の「なし」は -1 と入れます"),
                  QRect(8, 345, 228, 14), 10);
    }
}

void ShowMaxFeeWarning(QWidget& window, const ActiveSettings& active) {
    auto* warning = window.findChild<QLabel*>(QStringLiteral("MaxFeeWarning"));
    if (warning == nullptr) {
        return;
    }
    const auto chargesNothing = [](const FeeSchedule& schedule) {
        return !schedule.Bands && schedule.MaxFee == Money{};
    };
    const bool warns = chargesNothing(active.UNIT) || chargesNothing(active.MINI);
    warning->setVisible(warns);
    if (auto* note = window.findChild<QLabel*>(QStringLiteral("NoneNote"))) {
        note->setVisible(!warns);
    }
}

}  // namespace tesuro
