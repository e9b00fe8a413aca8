#include "cli/interruptible_input.h"

#include <errno.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <system_error>

namespace tesuro {

InterruptibleInput::int_type InterruptibleInput::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        // A Ctrl-C just before the read would otherwise leave it waiting for input (a second
        // Ctrl-C then interrupts it).
        if (interrupt_.IsCancelled()) {
            return traits_type::eof();
        }
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        // Interrupted: after Ctrl-C the check above ends the input; after another signal the
        // read starts again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // The stream catches it and goes bad; an input stream with badbit in its
            // exceptions() passes it on with the system's message.
            throw std::system_error(errno, std::generic_category());
        }
        return traits_type::eof();
    }
}

std::streamsize InterruptibleInput::showmanyc() {
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0) {
        return 0;
    }
    return waiting;
}

}  // namespace tesuro
