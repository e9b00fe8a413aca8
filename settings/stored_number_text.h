#pragma once

#include <string>
#include <string_view>

namespace tesuro {

// The decimal separator of the process's numeric locale (LC_ALL, LC_NUMERIC, LANG), as the C
// library reads it; "." when that locale is not installed or its separator is not one byte.
char LocaleDecimalSeparator();

// A number or table text from the settings file, with its decimal separators made the one the
// program reads (DecimalSeparator()). A file may use "." or the locale's separator: a window
// under a "," locale writes "0,3", the README's files say "0.3", and tesuro-calc reads "." but
// must read either. Number texts take no grouping, so the other character can only be a
// separator.
std::string WithReadSeparator(std::string_view text);
// The same with the locale's separator given.
std::string WithReadSeparator(std::string_view text, char localeSeparator);

}  // namespace tesuro
