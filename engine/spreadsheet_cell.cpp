#include "engine/spreadsheet_cell.h"

namespace tesuro {
namespace {

bool StartsFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A "'" that InertCellText put there: before a formula's first character or another "'".
bool StartsInert(std::string_view text) {
    return text.size() >= 2 && text.front() == '\'' &&
           (text[1] == '\'' || StartsFormula(text.substr(1)));
}

}  // namespace

std::string InertCellText(std::string_view text) {
    if (StartsFormula(text) || StartsInert(text)) {
        return "'" + std::string(text);
    }
    return std::string(text);
}

std::string_view TextOfInertCell(std::string_view cell) {
    return StartsInert(cell) ? cell.substr(1) : cell;
}

}  // namespace tesuro
