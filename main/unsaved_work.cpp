/*
 * Decides whether a settings page has work not yet in the file, and marks its tab caption to
 * match. It walks kOptionFields, keeps the fields whose widgets sit on the page, and compares two
 * states of each. One check is the widgets against the last applied page, and the other is the
 * active settings against the saved ones, compared as SettingText. MarkedTabText adds or removes
 * one trailing asterisk.
 */
#include "main/unsaved_work.h"

#include <QString>
#include <QWidget>

#include "main/text_conversion.h"
#include "settings/option_fields.h"

namespace tesuro {
namespace {

// A choice's widgets are its radio buttons, named by the control and the word's index.
bool OnPage(const QWidget& page, const OptionField& field) {
    // A text or check field's widget carries the control name. A choice's buttons carry control
    // plus index, so button 0 stands for the whole choice.
    const QString name = ToQString(field.control);
    return page.findChild<QWidget*>(name) != nullptr ||
           page.findChild<QWidget*>(name + QLatin1Char('0')) != nullptr;
}

bool Edited(const OptionField& field, const OptionPage& now, const OptionPage& applied) {
    // Each field names exactly one member through a pointer to member: a text member when text is
    // set, otherwise a checked member.
    return field.text != nullptr ? now.*field.text != applied.*field.text
                                 : now.*field.checked != applied.*field.checked;
}

constexpr QChar kMark = QLatin1Char('*');

}  // namespace

bool PageHasUnsavedWork(const QWidget& page, const SettingsState& state) {
    for (const OptionField& field : kOptionFields) {
        // Either an edit not yet applied or an applied value differing from the saved one counts,
        // and the first such field decides.
        if (OnPage(page, field) &&
            (Edited(field, state.onWidgets, state.applied) ||
             SettingText(field, state.active) != SettingText(field, state.saved))) {
            return true;
        }
    }
    return false;
}

QString MarkedTabText(const QString& text, bool unsaved) {
    QString plain = text;
    // Stripping an existing mark first keeps it from doubling: "Rules*" gives "Rules*" when
    // unsaved and "Rules" otherwise.
    if (plain.endsWith(kMark)) {
        plain.chop(1);
    }
    return unsaved ? plain + kMark : plain;
}

}  // namespace tesuro
