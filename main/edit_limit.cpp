#include "main/edit_limit.h"

#include <QLineEdit>
#include <QValidator>

#include "settings/ini_file.h"

namespace tesuro {
namespace {

// Accepts every text a settings value can hold, whatever it says: whether it is a number is
// for the apply to tell.
class StorableBytes : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        return static_cast<std::size_t>(input.toUtf8().size()) <= IniFile::kMaxValueBytes
                   ? Acceptable
                   : Invalid;
    }
};

}  // namespace

void LimitToStorableBytes(QLineEdit* edit) {
    edit->setValidator(new StorableBytes(edit));
}

}  // namespace tesuro
