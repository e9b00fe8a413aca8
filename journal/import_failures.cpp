/*
 * Puts line numbers before row errors and gathers the failures of an import into one refusal in
 * Japanese and English.
 */
#include "journal/import_failures.h"

namespace tesuro {

Error RowFailure(int line, const Error& failure) {
    const std::string number = std::to_string(line);
    return Error(failure.kind(), number + " 行目: " + failure.what(),
                 "Line " + number + ": " + EnglishOf(failure));
}

void ImportFailures::Add(const std::string& japanese, const std::string& english) {
    // Each failure starts with a line break, so the refusal lists them one a line after its colon.
    japanese_ += "\n" + japanese;
    english_ += "\n" + english;
}

Error ImportFailures::Refusal() const {
    return Error(ErrorKind::Other, "取り込みませんでした（何も追加していません）:" + japanese_,
                 "Nothing imported (nothing was added):" + english_);
}

}  // namespace tesuro
