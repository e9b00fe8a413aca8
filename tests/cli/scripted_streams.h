#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

namespace tesuro::command_test {

// Stands for a file descriptor behind a file stream: bytes wait in a buffer of `size`, and
// each time a non-empty buffer is emptied into `device` counts as one write(2).
class WriteCounter : public std::streambuf {
  public:
    WriteCounter(std::string& device, std::size_t size) : device_(device), buffer_(size) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int writes() const { return writes_; }

  protected:
    int_type overflow(int_type c) override {
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            sputc(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        Drain();
        return 0;
    }

  private:
    void Drain() {
        if (pptr() > pbase()) {
            device_.append(pbase(), pptr());
            ++writes_;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

    std::string& device_;
    std::vector<char> buffer_;
    int writes_ = 0;
};

// A device that refuses every write, as a full disk does.
class FullDevice : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Input that arrives a line at a time, as from a user or a program that waits for each
// answer: nothing is ever waiting beyond the line handed out. Before line i (from 0) is
// handed out, beforeLine(i) is called; false ends the input there.
class ScriptedInput : public std::streambuf {
  public:
    ScriptedInput(std::vector<std::string> lines, std::function<bool(std::size_t)> beforeLine)
        : lines_(std::move(lines)), beforeLine_(std::move(beforeLine)) {}

  protected:
    int_type underflow() override {
        if (next_ == lines_.size() || !beforeLine_(next_)) {
            return traits_type::eof();
        }
        current_ = lines_[next_++] + '\n';
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

  private:
    std::vector<std::string> lines_;
    std::function<bool(std::size_t)> beforeLine_;
    std::size_t next_ = 0;
    std::string current_;
};

}  // namespace tesuro::command_test
