#pragma once

namespace common {

// Thrown by StopRequest::check when a stop was asked for from outside the
// run. It is no error of the source: the driver ends the process the way the
// signal would have, once the run has removed what it created.
struct Stopped {
    int signal_number;
};

// Whether the run must stop early. The runs check it once per line they
// handle. This one never asks for a stop: tests and in-process runs.
class StopRequest {
  public:
    virtual ~StopRequest() = default;
    // From here on the run has files to remove, so a stop waits for the next
    // check instead of ending the process at once.
    virtual void defer_stops() {}
    // Throws Stopped when a stop was asked for since stops were deferred.
    virtual void check() const {}
    // How many stops were asked for since stops were deferred: a run that
    // passes a stop on to a program it waits for ends that program for good
    // at the second.
    virtual int stops_asked() const { return 0; }
};

}  // namespace common
