#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/file_system.h"
#include "debugger/bridge_client.h"
#include "debugger/client_input.h"
#include "debugger/program_places.h"
#include "debugger/program_translation.h"
#include "debugger/request_refused.h"
#include "debugger/session_folder.h"
#include "debugger/stack_frames.h"
#include "lsp/message_framing.h"

namespace debugger {

// What mkbas knows before a client asks for anything.
struct AdapterSettings {
    std::string interpreter = "pcbasic";  // as mkbas's --interpreter names it
    std::vector<std::string> include_folders;
    std::string bridge_file;  // the bridge's Python file
};

// The debug adapter of mkbas --debug: the protocol's requests from in,
// responses and events to out, with the language server's framing. A
// launched program is translated, loaded into the bridge, and run by
// source lines: breakpoints, steps and frames are placed through the map.
class DebugAdapter {
  public:
    DebugAdapter(std::istream& in, std::ostream& out, AdapterSettings settings,
                 common::FileSystem& files);

    // Until disconnect or the end of in; the exit status.
    int run();

  private:
    struct SourceBreakpoint {
        int id = 0;
        int line = 0;
        nlohmann::json condition;  // string or null
        nlohmann::json hit;
        nlohmann::json log;
    };
    // A launched program: its translation, where its statements came from,
    // and the bridge that runs it.
    struct Session {
        std::unique_ptr<SessionFolder> folder;
        TranslatedProgram program;
        std::unique_ptr<ProgramPlaces> places;
        std::unique_ptr<RoutineNames> names;
        std::map<int, std::string> basic_lines;  // the program's, as written
        std::unique_ptr<BridgeClient> bridge;
        bool running = false;
        bool stopped = false;
        bool entry_pending = false;  // the first stop is the entry's
        bool waiting_for_input = false;
        bool finished = false;  // the bridge said the program ended
        Location at;
        std::size_t shown = 0;  // how many of the statement's levels the stop shows
        // Where the step under way began, and what its stop showed.
        Location step_from;
        std::size_t step_shown = 0;
        nlohmann::json exception;        // of the last stop, or null
        nlohmann::json stack;            // the bridge's, cached for the stop
        nlohmann::json variables;        // the same
        std::vector<StackFrame> frames;  // of the stop
    };

    void handle(const lsp::Frame& frame);
    void dispatch(const nlohmann::json& request);
    void respond(const nlohmann::json& request, nlohmann::json body);
    void refuse(long long request_seq, const std::string& command, const std::string& message);
    void send_event(const std::string& name, nlohmann::json body = nlohmann::json::object());
    void send(nlohmann::json message);
    void console(const std::string& text, const std::string& category = "console");

    nlohmann::json initialize(const nlohmann::json& arguments);
    nlohmann::json launch(const nlohmann::json& arguments);
    nlohmann::json restart(const nlohmann::json& arguments);
    nlohmann::json set_breakpoints(const nlohmann::json& arguments);
    nlohmann::json set_exception_breakpoints(const nlohmann::json& arguments);
    nlohmann::json configuration_done();
    nlohmann::json stack_trace(const nlohmann::json& arguments);
    nlohmann::json scopes(const nlohmann::json& arguments);
    nlohmann::json variables(const nlohmann::json& arguments);
    nlohmann::json set_variable(const nlohmann::json& arguments);
    nlohmann::json evaluate(const nlohmann::json& arguments);
    nlohmann::json exception_info();
    nlohmann::json resume(const std::string& how);
    nlohmann::json pause();
    nlohmann::json terminate();
    // Ends the program and the bridge; the client hears of it when told.
    void end_program(bool tell_client);

    // The session's program translated and loaded; throws RequestRefused.
    void start_session();
    // Every breakpoint to the bridge; each one's state as the client
    // sees it, by id.
    std::map<int, nlohmann::json> push_breakpoints();
    void push_exception_filters();
    void begin_run();
    void end_session();
    // A session whose program ended is let go once no call of its bridge
    // is under way.
    void let_finished_go();
    // A bridge that ended with no word of the program's end: its end may
    // be read while a request waits for an answer, as well as between them.
    // Called when no call of the bridge is under way.
    void notice_bridge_end();
    // Bridge events as the client's.
    void on_bridge_event(const nlohmann::json& event);
    void on_stopped(const nlohmann::json& event);
    void on_ended(const nlohmann::json& event);
    void report_runtime_error(const std::string& message, Location at);
    void report_translation(const TranslatedProgram& program);

    Session& stopped_session();
    const nlohmann::json& bridge_stack();
    const nlohmann::json& bridge_variables();
    nlohmann::json array_elements(const nlohmann::json& arguments, std::size_t array);

    ClientInput input_;
    lsp::MessageWriter writer_;
    AdapterSettings settings_;
    common::FileSystem& files_;
    long long next_seq_ = 1;
    int next_breakpoint_id_ = 1;
    bool initialized_ = false;
    bool configured_ = false;
    bool disconnected_ = false;
    nlohmann::json launch_arguments_;
    std::map<std::string, std::vector<SourceBreakpoint>> breakpoints_;  // by absolute file
    std::map<int, SourceLine> placed_;            // where each breakpoint stands, by id
    std::vector<nlohmann::json> after_response_;  // events that follow the next response
    nlohmann::json exception_filters_ = {{"uncaught", true}, {"caught", false}, {"soft", false}};
    std::optional<Session> session_;
    std::string bridge_errors_;  // what the bridge of the session wrote on its standard error
};

}  // namespace debugger
