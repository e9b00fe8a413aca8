#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

#include "engine/money.h"

namespace tesuro {

// The chart's and the journal's numbers group the whole yen by thousands: with "," or, where
// the program's decimal separator is ",", with ".".
QChar GroupSeparator(char decimalSeparator);

// The exact yen of a value, as MoneyToText writes it, its whole yen grouped: "-1,234,567.5".
QString GroupedYen(Money value);
// A whole number grouped the same way: "-1,234,567".
QString GroupedWhole(std::int64_t value);

// The locale the axes format their numbers in: the program's decimal separator, the grouping
// above and ASCII digits.
QLocale ChartLocale(char decimalSeparator);

}  // namespace tesuro
