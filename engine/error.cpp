#include "engine/error.h"

namespace tesuro {

Error NotAFloat(std::string_view text) {
    return Error("'" + std::string(text) + "' は浮動小数点数ではありません");
}

Error NotAnInteger(std::string_view text) {
    return Error("'" + std::string(text) + "' は整数ではありません");
}

Error FloatOverflow() {
    return Error("浮動小数点数のオーバーフロー");
}

Error InvalidFloatOperation() {
    return Error("不正な浮動小数点数演算命令");
}

}  // namespace tesuro
