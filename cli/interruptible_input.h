#pragma once

#include <array>
#include <streambuf>

#include "engine/cancel.h"

namespace tesuro {

// A file descriptor read with read(2) into a buffer of its own. Unlike the library's file
// streams, which retry a read that a signal interrupted, it ends the input (EOF) when the
// read fails with EINTR after the token was set: Ctrl-C at the prompt then ends the command.
// in_avail() tells whether input is waiting, so the command knows when it is about to block.
// A read that fails otherwise raises std::system_error with the read's errno, so a read error
// is never taken for the end of the input.
class InterruptibleInput : public std::streambuf {
  public:
    InterruptibleInput(int fd, const CancelToken& interrupt) : fd_(fd), interrupt_(interrupt) {}

  protected:
    int_type underflow() override;
    // The bytes the descriptor holds now (FIONREAD); 0 when unknown.
    std::streamsize showmanyc() override;

  private:
    int fd_;
    const CancelToken& interrupt_;
    std::array<char, 65536> buffer_{};
};

}  // namespace tesuro
