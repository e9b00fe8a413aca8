/*
 * Gives the option edits, the memo and the two indicators accessible names built from their
 * group's word and their label's current text.
 */
#include "main/accessible_names.h"

#include <QCoreApplication>

#include "ui_form1.h"

namespace tesuro {
namespace {

// The group's schedule: the first word of its caption.
QString GroupWord(const QGroupBox& group) {
    // GroupBox2 gets one word; any other group gets the other.
    return group.objectName() == QLatin1String("GroupBox2")
               ? QCoreApplication::translate("tesuro::AccessibleNames", "ミニ株式")
               : QCoreApplication::translate("tesuro::AccessibleNames", "単位株式");
}

}  // namespace

void NameControls(Ui::TForm1& ui) {
    const struct {
        QGroupBox* group;
        QLabel* label;
        QLineEdit* edit;
    } edits[] = {
        {ui.GroupBox1, ui.StaticText1, ui.Edit1}, {ui.GroupBox1, ui.StaticText2, ui.Edit2},
        {ui.GroupBox1, ui.StaticText3, ui.Edit3}, {ui.GroupBox2, ui.StaticText8, ui.Edit4},
        {ui.GroupBox2, ui.StaticText9, ui.Edit5}, {ui.GroupBox2, ui.StaticText10, ui.Edit6},
    };
    for (const auto& [group, label, edit] : edits) {
        // The buddy also lets the label's mnemonic move focus to the edit.
        label->setBuddy(edit);
        edit->setAccessibleName(GroupWord(*group) + QLatin1Char(' ') + label->text());
    }
    ui.Memo1->setAccessibleName(
        QCoreApplication::translate("tesuro::AccessibleNames", "計算式と結果"));
    NameIndicators(ui);
}

void NameIndicators(Ui::TForm1& ui) {
    // The name embeds the indicator's text at the time of this call, so it must be set again
    // whenever that text changes.
    ui.StaticText13->setAccessibleName(
        QCoreApplication::translate("tesuro::AccessibleNames", "株式 %1")
            .arg(ui.StaticText13->text()));
    ui.StaticText14->setAccessibleName(
        QCoreApplication::translate("tesuro::AccessibleNames", "税制 %1")
            .arg(ui.StaticText14->text()));
}

}  // namespace tesuro
