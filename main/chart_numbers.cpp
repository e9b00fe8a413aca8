/*
 * Formats the chart's numbers: the group separator opposite the decimal one, exact yen text
 * grouped by thousands, and the locale the axes use.
 */
#include "main/chart_numbers.h"

#include "engine/number_text.h"
#include "main/text_conversion.h"

namespace tesuro {

QChar ChartGroupSeparator(char decimalSeparator) {
    return QLatin1Char(decimalSeparator == ',' ? '.' : ',');
}

QString GroupedYen(Money value) {
    const QString text = ToQString(MoneyToText(value));
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char(DecimalSeparator()), start);
    if (end < 0) {
        end = text.size();
    }
    QString grouped = text;
    // Separators go in from three digits left of the decimal point or the text's end, moving left:
    // "-1234567.5" gets one at 5 and then one at 2, giving "-1,234,567.5".
    for (qsizetype at = end - 3; at > start; at -= 3) {
        grouped.insert(at, ChartGroupSeparator(DecimalSeparator()));
    }
    return grouped;
}

QLocale ChartLocale(char decimalSeparator) {
    QLocale locale = decimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany)
                                             : QLocale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

}  // namespace tesuro
