/*
 * Adds labels to the options window that follow each schedule's fee table text, disabling that
 * schedule's three fee edits while a table is set. It also adds the none note and the warning
 * about a 0-yen maximum on the TabSheet2 page. kSchedules links each table edit to its edits,
 * group box and note label by object name. AddFeeEditNotes creates the labels and connects each
 * table edit's textChanged, then ShowFeeEditNoteTexts fills in the texts and can be rerun on its
 * own. ShowMaxFeeWarning finds its labels by name, so it does nothing before AddFeeEditNotes has
 * run.
 */
#include "main/fee_edit_notes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace tesuro {
namespace {

// Object names of one schedule's widgets, looked up with findChild each time they are needed.
struct ScheduleEdits {
    const char* table;                 // the rules page's table text
    std::array<const char*, 3> edits;  // 最低, 率, 最大
    const char* box;
    const char* note;
};

// The edits are in the order 最低, 率, 最大; ShowFeeEditNoteTexts relies on indexes 0 and 2 being the
// bounds.
constexpr std::array<ScheduleEdits, 2> kSchedules{{
    {"UnitBands", {"Edit1", "Edit2", "Edit3"}, "GroupBox1", "UnitTableInUse"},
    {"MiniBands", {"Edit4", "Edit5", "Edit6"}, "GroupBox2", "MiniTableInUse"},
}};

// A plain-text label owned by `parent`, named so the other functions can find it later, with a
// fixed place and pixel font size.
QLabel* NoteLabel(QWidget* parent, const char* name, const QRect& place, int pixels) {
    auto* label = new QLabel(parent);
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
    // A table text of only blanks trims to empty, so the edits stay enabled and the note stays
    // hidden.
    const bool inUse = !table.trimmed().isEmpty();
    for (const char* name : schedule.edits) {
        // A missing edit is skipped, and the rest are still updated.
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
        // A schedule whose box or table edit is absent gets no note and no connection.
        if (box == nullptr || table == nullptr) {
            continue;
        }
        // On the box's title line, right of the title.
        QLabel* note = NoteLabel(box, schedule.note, QRect(120, 0, 100, 16), 11);
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        note->hide();
        // With the box as context, the connection ends when the box is destroyed. `schedule`
        // refers into the constant kSchedules, so it stays valid after the loop.
        QObject::connect(
            table, &QLineEdit::textChanged, box,
            [&window, &schedule](const QString& now) { FollowTheTable(now, schedule, window); });
        // Brings the edits and the note in line with the table text already present, since
        // textChanged reports only later changes.
        FollowTheTable(table->text(), schedule, window);
    }
    // One line between the groups and the keys: how "none" is typed, or, while a maximum of 0
    // yen is active, the warning in its place.
    if (auto* page = window.findChild<QWidget*>(QStringLiteral("TabSheet2"))) {
        // The warning and the none note share the line at y 345. The note starts shown and the
        // warning hidden, and ShowMaxFeeWarning swaps them.
        QLabel* warning = NoteLabel(page, "MaxFeeWarning", QRect(4, 345, 238, 14), 10);
        warning->setStyleSheet(QStringLiteral("color: #b00000;"));
        warning->hide();
        NoteLabel(page, "NoneNote", QRect(8, 345, 228, 14), 10);
    }
    // The texts are set after every label exists, so each lookup can find its label.
    ShowFeeEditNoteTexts(window);
}

void ShowFeeEditNoteTexts(QWidget& window) {
    const auto show = [&window](const char* name, const QString& text) {
        if (auto* label = window.findChild<QLabel*>(QString::fromLatin1(name))) {
            label->setText(text);
        }
    };
    for (const ScheduleEdits& schedule : kSchedules) {
        show(schedule.note,
             QCoreApplication::translate("tesuro::FeeEditNotes", "手数料表を使用中"));
        // Only the minimum and maximum get the なし placeholder; the rate edit gets none.
        for (const char* bound : {schedule.edits[0], schedule.edits[2]}) {
            if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(bound))) {
                edit->setPlaceholderText(
                    QCoreApplication::translate("tesuro::FeeEditNotes", "なし"));
            }
        }
    }
    show("MaxFeeWarning",
         QCoreApplication::translate("tesuro::FeeEditNotes",
                                     "最大手数料0円: すべての手数料が0円になります"));
    show("NoneNote", QCoreApplication::translate("tesuro::FeeEditNotes",
                                                 "最低・最大の「なし」は -1 と入れます"));
}

void ShowMaxFeeWarning(QWidget& window, const ActiveSettings& active) {
    auto* warning = window.findChild<QLabel*>(QStringLiteral("MaxFeeWarning"));
    if (warning == nullptr) {
        return;
    }
    // A schedule that has no fee table and whose maximum equals Money{}.
    const auto chargesNothing = [](const FeeSchedule& schedule) {
        return !schedule.Bands && schedule.MaxFee == Money{};
    };
    // Either schedule alone is enough to warn; the note hides meanwhile, so the shared line shows
    // one text.
    const bool warns = chargesNothing(active.UNIT) || chargesNothing(active.MINI);
    warning->setVisible(warns);
    if (auto* note = window.findChild<QLabel*>(QStringLiteral("NoneNote"))) {
        note->setVisible(!warns);
    }
}

}  // namespace tesuro
