#pragma once

#include <QLocale>
#include <QString>

#include "engine/money.h"

namespace tesuro {

// The chart's numbers group the whole yen by thousands: with "," or, where the program's
// decimal separator is ",", with ".".
QChar ChartGroupSeparator(char decimalSeparator);

// The exact yen of a value, as MoneyToText writes it, its whole yen grouped: "-1,234,567.5".
QString GroupedYen(Money value);

// The locale the axes format their numbers in: the program's decimal separator, the grouping
// above and ASCII digits.
QLocale ChartLocale(char decimalSeparator);

}  // namespace tesuro
