#pragma once

#include <string>

#include "engine/error.h"

namespace tesuro {

// A bad row's failure, its line before the message: "N 行目: ..." and "Line N: ...".
Error RowFailure(int line, const Error& failure);

// The failures of an import, gathered into one refusal that lists them one a line.
class ImportFailures {
  public:
    void Add(const std::string& japanese, const std::string& english);
    void Add(const Error& failure) { Add(failure.what(), EnglishOf(failure)); }
    bool Empty() const { return japanese_.empty(); }
    // "取り込みませんでした（何も追加していません）:" and the list.
    Error Refusal() const;

  private:
    std::string japanese_;
    std::string english_;
};

}  // namespace tesuro
