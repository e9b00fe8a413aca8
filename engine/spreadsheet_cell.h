#pragma once

#include <string>
#include <string_view>

namespace tesuro {

// A spreadsheet takes a cell that begins with '=', '+', '-', '@', a tab or a carriage return
// for a formula and may run it. A text cell of a CSV file is written inert: such a text, or
// one that already reads as an inert cell (a "'" before one of those or before another
// "'"), gets a "'" before it, which a spreadsheet shows as text and TextOfInertCell takes
// off again; any other text is written as it is. Numbers are not texts: they stay as written.
std::string InertCellText(std::string_view text);
// The text an InertCellText cell holds: the cell without its leading "'" when one was put
// there, the cell as it is otherwise.
std::string_view TextOfInertCell(std::string_view cell);

}  // namespace tesuro
