#pragma once

#include "common/stop_request.h"

namespace common {

// SIGINT and SIGTERM for a program's driver: before the run defers stops
// (during the dialogue, when it has created nothing) they end the process at
// once; after, the next check throws Stopped, the run removes what it
// created, and end_process then ends the process with the signal's usual
// status. Only one may exist in a process: a signal handler can reach no
// object but a process-wide flag.
class SignalStop : public StopRequest {
  public:
    SignalStop();
    ~SignalStop() override;
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    void defer_stops() override;
    void check() const override;
    int stops_asked() const override;

    // Ends the process as the signal's default action does.
    [[noreturn]] static void end_process(int signal_number);
};

}  // namespace common
