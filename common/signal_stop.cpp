#include "common/signal_stop.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>

namespace common {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// The state a signal handler may touch: it can reach no object.
volatile std::sig_atomic_t stops_deferred = 0;
volatile std::sig_atomic_t pending_signal = 0;
volatile std::sig_atomic_t stop_count = 0;

void on_stop_signal(int signal_number) {
    if (stops_deferred == 0) {
        ::signal(signal_number, SIG_DFL);
        ::raise(signal_number);
        return;
    }
    // The first signal decides how the run ends; later ones only count.
    if (pending_signal == 0) {
        pending_signal = signal_number;
    }
    stop_count = stop_count + 1;
}

}  // namespace

SignalStop::SignalStop() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kStopSignals) {
        // A signal ignored from the start (a background job, nohup) stays
        // ignored, as the one who started us asked.
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal_number, &action, nullptr);
    }
}

SignalStop::~SignalStop() {
    stops_deferred = 0;
}

void SignalStop::defer_stops() {
    stops_deferred = 1;
}

void SignalStop::check() const {
    if (pending_signal != 0) {
        throw Stopped{pending_signal};
    }
}

int SignalStop::stops_asked() const {
    return stop_count;
}

void SignalStop::end_process(int signal_number) {
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    std::_Exit(128 + signal_number);  // the signal was blocked or ignored
}

}  // namespace common
