#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "tests/settings/temp_folder.h"

namespace tesuro::command_test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The user's settings folder is a fresh one, so no real settings file takes part. It holds an
// empty settings file, which gives the built-in settings as no file does, without the line
// that names them; a test of that line removes it (userSettings()).
class Command : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            old_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        test_files::WriteText(userSettings(), "");
    }
    std::filesystem::path userSettings() const { return config_.path() / "Tesuro" / "Tesuro.Ini"; }
    void TearDown() override {
        if (old_) {
            ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    test_files::TempFolder config_;
    std::optional<std::string> old_;
};

inline Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "",
                       const CommandContext& context = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCommand(args, in, out, err, context);
    return {status, out.str(), err.str()};
}

}  // namespace tesuro::command_test
