// startup_timer RUNS PROGRAM [ARGS...]: starts the program RUNS times on the X display of
// $DISPLAY and prints, each run and then the medians, the milliseconds from its exec to the map
// event of its first top-level window and to the first drawing into that window (its first
// frame, from the X DAMAGE extension). Each run's program is ended once its window is drawn.
// No window manager is expected: a top-level window is a child of the root.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double mapped = -1;  // ms from exec to the MapNotify of the window
    double drawn = -1;   // ms from exec to the first DamageNotify of the mapped window
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A damage object is made on every top-level window as it is created, before it can be drawn
// into; the first report on the window that maps (not override-redirect) is its first frame.
// The server's painting of a background on map is no drawing of the program's: Qt's windows
// have none, so the first report is the program's own.
Run TimeOneRun(xcb_connection_t* connection, std::uint8_t damageEvent, char** program) {
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    Run run;
    std::vector<xcb_damage_damage_t> damages;
    xcb_window_t window = XCB_NONE;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(connection);
            xcb_damage_create(connection, damage, created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
            damages.push_back(damage);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!mapped->override_redirect && window == XCB_NONE) {
                window = mapped->window;
                run.mapped = Since(start);
            }
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (window != XCB_NONE && damaged->drawable == window) {
                run.drawn = Since(start);
                std::free(event);
                break;
            }
        }
        std::free(event);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    for (const xcb_damage_damage_t damage : damages) {
        xcb_damage_destroy(connection, damage);
    }
    xcb_flush(connection);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
        return 1;
    }
    xcb_discard_reply(connection, xcb_damage_query_version(connection, 1, 1).sequence);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> mapped, drawn;
    for (int run = 0; run < runs; ++run) {
        const Run times = TimeOneRun(connection, damage->first_event, argv + 2);
        if (times.drawn < 0) {
            std::fprintf(stderr, "startup_timer: no window mapped and drawn\n");
            return 1;
        }
        std::printf("map %.1f frame %.1f\n", times.mapped, times.drawn);
        mapped.push_back(times.mapped);
        drawn.push_back(times.drawn);
        // The last run's windows go before the next run starts.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
        usleep(100000);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
    }
    std::printf("median map %.1f frame %.1f\n", Median(mapped), Median(drawn));
    xcb_disconnect(connection);
    return 0;
}
