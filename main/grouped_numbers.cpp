/*
 * Formats yen and whole numbers with their whole part grouped by thousands, and builds the locale
 * the chart axes use. The group mark is whichever of "," and "." the decimal separator is not.
 * Grouped works on text that is already written, so one routine serves both MoneyToText's exact
 * yen and QString::number.
 */
#include "main/grouped_numbers.h"

#include "engine/number_text.h"
#include "main/text_conversion.h"

namespace tesuro {

QChar GroupSeparator(char decimalSeparator) {
    return QLatin1Char(decimalSeparator == ',' ? '.' : ',');
}

namespace {

// The text of a number with the digits before its decimal separator grouped.
QString Grouped(const QString& text) {
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char(DecimalSeparator()), start);
    if (end < 0) {
        end = text.size();
    }
    QString grouped = text;
    // Marks go in from the right, so the positions still to come do not move. For "-1234567.5",
    // start is 1 and end is 8: inserting at 5 gives "-1234,567.5", inserting at 2 gives
    // "-1,234,567.5", and -1 ends the loop. Because the test is "> start", no mark lands after the
    // sign.
    for (qsizetype at = end - 3; at > start; at -= 3) {
        grouped.insert(at, GroupSeparator(DecimalSeparator()));
    }
    return grouped;
}

}  // namespace

QString GroupedYen(Money value) {
    return Grouped(ToQString(MoneyToText(value)));
}

QString GroupedWhole(std::int64_t value) {
    return Grouped(QString::number(value));
}

QLocale ChartLocale(char decimalSeparator) {
    QLocale locale = decimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany)
                                             : QLocale(QLocale::English, QLocale::UnitedStates);
    // Resets the options to the defaults, under which QLocale writes group separators.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

}  // namespace tesuro
