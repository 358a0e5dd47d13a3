/*
 * Speaks the debug adapter protocol with a client and drives the bridge that runs the translated
 * BASIC program. run() waits on both: a client's message goes through handle() and dispatch() to a
 * method whose result becomes the response, and a bridge's message goes to on_bridge_event(),
 * which changes the session and tells the client. The session's running, stopped and finished
 * flags decide which requests it takes, and its ProgramPlaces relates BASIC statements to source
 * lines. Breakpoints, exception filters and launch arguments are kept outside the session, so that
 * a restart can use them again.
 */
#include "debugger/debug_adapter.h"

#include <poll.h>

#include <filesystem>
#include <sstream>

#include "chain/interpreter_command.h"
#include "chain/line_origin.h"
#include "common/diagnostic_engine.h"
#include "debugger/bridge_command.h"
#include "debugger/variable_rows.h"

namespace debugger {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The one thread the protocol is told of: BASIC has no others.
constexpr int kThread = 1;
// The bridge's protocol this adapter speaks.
constexpr int kBridgeProtocol = 1;
// How long terminate waits for the program to end before the bridge is
// ended without it.
constexpr int kEndWaitMilliseconds = 3000;
// The wait of one pump while a program is being ended: 3000 / 50 allows at most 60 of them.
constexpr int kPumpMilliseconds = 50;

// The result refers into the request, or to a shared empty object when there are no arguments, so
// the request must outlive it.
const json& arguments_of(const json& request) {
    static const json kNone = json::object();
    const auto found = request.find("arguments");
    return found != request.end() && found->is_object() ? *found : kNone;
}

// A missing argument and a null one both give "", which callers test for. A value of another type
// is refused rather than converted.
std::string string_argument(const json& arguments, const char* name) {
    const auto found = arguments.find(name);
    if (found == arguments.end() || found->is_null()) {
        return "";
    }
    if (!found->is_string()) {
        throw RequestRefused(std::string(name) + " must be a string");
    }
    return found->get<std::string>();
}

// There is no default: a missing argument is refused, and so is 3.0, which JSON keeps as a
// floating-point number.
int int_argument(const json& arguments, const char* name) {
    const auto found = arguments.find(name);
    if (found == arguments.end() || !found->is_number_integer()) {
        throw RequestRefused(std::string(name) + " must be a whole number");
    }
    return found->get<int>();
}

// An absolute name replaces the folder, as path's operator/ does. From /work, "../src/a.bas"
// becomes /src/a.bas when no symbolic link is in the way; the file itself need not exist.
std::string absolute_from(const std::string& folder, const std::string& name) {
    return fs::weakly_canonical(fs::path(folder) / name).string();
}

json location_json(Location at) {
    return json::array({at.line, at.statement});
}

Location location_of(const json& value) {
    if (!value.is_array() || value.size() != 2) {
        return {};
    }
    return {value[0].get<int>(), value[1].get<int>()};
}

json locations_json(const std::vector<Location>& locations) {
    json list = json::array();
    for (const Location& at : locations) {
        list.push_back(location_json(at));
    }
    return list;
}

// [[10, 3], ...]: each BASIC line and its number of statements.
std::vector<std::pair<int, int>> statements_per_line(const json& lines) {
    std::vector<std::pair<int, int>> counted;
    for (const json& line : lines) {
        counted.emplace_back(line.at(0).get<int>(), line.at(1).get<int>());
    }
    return counted;
}

json source_json(const std::string& path) {
    return {{"name", fs::path(path).filename().string()}, {"path", path}};
}

}  // namespace

DebugAdapter::DebugAdapter(std::istream& in, std::ostream& out, AdapterSettings settings,
                           common::FileSystem& files)
    : input_(in), writer_(out), settings_(std::move(settings)), files_(files) {}

// Gives 0 after a disconnect request and 1 when the client's stream ends without one. In the
// second case the program is ended here, since no request will come to do it.
int DebugAdapter::run() {
    while (!disconnected_) {
        std::vector<pollfd> watched{{input_.wake_fd(), POLLIN, 0}};
        BridgeClient* bridge = session_ && session_->bridge ? session_->bridge.get() : nullptr;
        // An ended bridge is left out of the poll: its output is closed, and the client's side is
        // then all there is to wait for.
        if (bridge != nullptr && !bridge->ended()) {
            watched.push_back({bridge->output_fd(), POLLIN, 0});
        }
        ::poll(watched.data(), watched.size(), -1);
        // Anything in revents counts, a hang-up too, so that the pump reads the end of the stream.
        // Its wait is 0 because poll() has waited already.
        if (watched.size() > 1 && watched[1].revents != 0) {
            bridge->pump(0);
            notice_bridge_end();
        }
        // A finished session is dropped here and not in on_ended(): that runs inside a read of the
        // session's own bridge, which would be destroyed while still in use.
        let_finished_go();
        // One wake-up may stand for several frames, so the queue is emptied before the next
        // poll(). Each request may end the bridge or finish the program, hence the same two checks
        // after each one.
        while (std::optional<lsp::Frame> frame = input_.take()) {
            if (frame->kind == lsp::Frame::Kind::kEnd) {
                end_session();
                return disconnected_ ? 0 : 1;
            }
            handle(*frame);
            notice_bridge_end();
            let_finished_go();
            if (disconnected_) {
                break;
            }
        }
    }
    return 0;
}

// Answers each malformed message with a failed response and goes on, so that one bad message does
// not end the debugging. Seq 0 and an empty command are used where the message gives none that can
// be read.
void DebugAdapter::handle(const lsp::Frame& frame) {
    if (frame.kind == lsp::Frame::Kind::kBadHeader) {
        refuse(0, "", "a message without a usable header: " + frame.problem);
        return;
    }
    const json request = json::parse(frame.body, nullptr, false);
    if (!request.is_object()) {
        refuse(0, "", "a message that is no JSON object");
        return;
    }
    const long long seq = request.value("seq", 0LL);
    if (request.value("type", "") != "request" || !request.contains("command") ||
        !request["command"].is_string()) {
        refuse(seq, "",
               "a message that is no request: it needs \"type\": \"request\" and a "
               "command");
        return;
    }
    // The methods under dispatch() report failure by throwing. A refusal of the adapter's own, an
    // error from the bridge and a JSON value of the wrong type or a missing key each become a
    // failed response to this request.
    try {
        dispatch(request);
    } catch (const RequestRefused& refused) {
        refuse(seq, request["command"], refused.what());
    } catch (const BridgeError& failed) {
        refuse(seq, request["command"], failed.what());
    } catch (const json::exception& wrong) {
        refuse(seq, request["command"], std::string("arguments not understood: ") + wrong.what());
    }
}

void DebugAdapter::dispatch(const json& request) {
    const std::string command = request["command"];
    const json& arguments = arguments_of(request);
    if (command == "initialize") {
        respond(request, initialize(arguments));
        return;
    }
    // Everything but initialize needs it to have come first, unknown requests included.
    if (!initialized_) {
        throw RequestRefused(command + " before initialize");
    }
    if (command == "launch") {
        respond(request, launch(arguments));
        // Sent after launch is answered, with the program loaded: it tells the client that
        // breakpoints and other settings can now be sent, which it closes with configurationDone.
        send_event("initialized");
    } else if (command == "restart") {
        respond(request, restart(arguments));
    } else if (command == "setBreakpoints") {
        respond(request, set_breakpoints(arguments));
    } else if (command == "setExceptionBreakpoints") {
        respond(request, set_exception_breakpoints(arguments));
    } else if (command == "configurationDone") {
        respond(request, configuration_done());
    } else if (command == "threads") {
        respond(request, {{"threads", json::array({{{"id", kThread}, {"name", "BASIC"}}})}});
    } else if (command == "stackTrace") {
        respond(request, stack_trace(arguments));
    } else if (command == "scopes") {
        respond(request, scopes(arguments));
    } else if (command == "variables") {
        respond(request, variables(arguments));
    } else if (command == "setVariable") {
        respond(request, set_variable(arguments));
    } else if (command == "evaluate") {
        respond(request, evaluate(arguments));
    } else if (command == "exceptionInfo") {
        respond(request, exception_info());
    } else if (command == "continue" || command == "next" || command == "stepIn" ||
               command == "stepOut") {
        respond(request, resume(command));
    } else if (command == "pause") {
        respond(request, pause());
    } else if (command == "terminate") {
        respond(request, terminate());
    } else if (command == "disconnect") {
        end_program(false);
        // Makes run() return once this request is answered; frames still queued behind it are not
        // handled.
        disconnected_ = true;
        respond(request, json::object());
    } else {
        throw RequestRefused("mkbas --debug does not know the request " + command);
    }
}

void DebugAdapter::send(json message) {
    message["seq"] = next_seq_++;
    // dump() throws by default on text that is not UTF-8. With `replace`, such bytes, which a
    // program's output may hold, become replacement characters and the message still goes out.
    writer_.write(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

void DebugAdapter::respond(const json& request, json body) {
    send({{"type", "response"},
          {"request_seq", request.value("seq", 0LL)},
          {"command", request["command"]},
          {"success", true},
          {"body", std::move(body)}});
    // Events a method put in after_response_ go out behind its response, since a client should see
    // its step answered before it hears of the stop. The list is emptied before sending, so that
    // none goes out twice.
    std::vector<json> events = std::move(after_response_);
    after_response_.clear();
    for (json& event : events) {
        send(std::move(event));
    }
}

// The text goes in twice: `message` is the short form of the failure, and the error in `body` with
// showUser asks the client to show it to the user.
void DebugAdapter::refuse(long long request_seq, const std::string& command,
                          const std::string& message) {
    send({{"type", "response"},
          {"request_seq", request_seq},
          {"command", command},
          {"success", false},
          {"message", message},
          {"body", {{"error", {{"id", 1}, {"format", message}, {"showUser", true}}}}}});
}

void DebugAdapter::send_event(const std::string& name, json body) {
    send({{"type", "event"}, {"event", name}, {"body", std::move(body)}});
}

void DebugAdapter::console(const std::string& text, const std::string& category) {
    send_event("output", {{"category", category}, {"output", text}});
}

json DebugAdapter::initialize(const json&) {
    if (initialized_) {
        throw RequestRefused("initialize was asked for already");
    }
    initialized_ = true;
    // A client sends the optional requests named here on the strength of this list, so it has to
    // agree with what dispatch() handles. The filter names must match the keys in
    // set_exception_breakpoints().
    return {{"supportsConfigurationDoneRequest", true},
            {"supportsConditionalBreakpoints", true},
            {"supportsHitConditionalBreakpoints", true},
            {"supportsLogPoints", true},
            {"supportsEvaluateForHovers", true},
            {"supportsSetVariable", true},
            {"supportsRestartRequest", true},
            {"supportsTerminateRequest", true},
            {"supportsExceptionInfoRequest", true},
            {"exceptionBreakpointFilters",
             json::array({{{"filter", "uncaught"},
                           {"label", "Errors that stop the program"},
                           {"default", true}},
                          {{"filter", "caught"},
                           {"label", "Errors an ON ERROR handler takes"},
                           {"default", false}},
                          {{"filter", "soft"},
                           {"label", "Errors the interpreter prints and goes on from"},
                           {"default", false}}})}};
}

json DebugAdapter::launch(const json& arguments) {
    if (session_) {
        throw RequestRefused("a program is being debugged already");
    }
    if (string_argument(arguments, "program").empty()) {
        throw RequestRefused("launch needs the program: the source file to debug");
    }
    // Kept before the start is tried, so that after a launch that failed, a restart can try the
    // same arguments again.
    launch_arguments_ = arguments;
    start_session();
    // launch and configurationDone may come in either order, and the later one starts the run:
    // here when the configuration is done already, else in configuration_done().
    if (configured_) {
        begin_run();
    }
    return json::object();
}

json DebugAdapter::restart(const json& arguments) {
    if (!session_ && launch_arguments_.is_null()) {
        throw RequestRefused("restart before launch");
    }
    const auto given = arguments.find("arguments");
    // New arguments are taken when they name a program; otherwise the last launch's are used
    // again.
    if (given != arguments.end() && given->is_object() && given->contains("program")) {
        launch_arguments_ = *given;
    }
    end_program(false);
    start_session();
    // start_session() has sent the breakpoints already, but its result is not passed on. They are
    // worked out again for their states, as a source changed since the last run may have moved
    // them, and the client is told each one.
    for (const auto& [id, state] : push_breakpoints()) {
        send_event("breakpoint", {{"reason", "changed"}, {"breakpoint", state}});
    }
    // A restart runs at once, without waiting for another configurationDone.
    begin_run();
    return json::object();
}

void DebugAdapter::report_translation(const TranslatedProgram& program) {
    for (const common::Diagnostic& diagnostic : program.diagnostics) {
        json body = {{"category", "stderr"}, {"output", common::diagnostic_lines(diagnostic)}};
        // A diagnostic with a file carries its source and line beside the text, so that the client
        // can link to the place. One without is shown as text alone.
        if (!diagnostic.where.file.empty()) {
            body["source"] = source_json(fs::absolute(diagnostic.where.file).string());
            body["line"] = diagnostic.where.line;
        }
        send_event("output", std::move(body));
    }
    for (const std::string& line : program.lines) {
        console(line + "\n", "stderr");
    }
}

// Builds a session from launch_arguments_ and loads the program without running it. The caller
// sees to it that no session is left: launch() refuses a second one, and restart() ends the first.
void DebugAdapter::start_session() {
    const json& arguments = launch_arguments_;
    const std::string here = fs::current_path().string();
    const std::string cwd_given = string_argument(arguments, "cwd");
    // The working folder is taken from the adapter's own, and the program and its input from the
    // working folder: started in /work with cwd "games" and program "a.bas", the source is
    // /work/games/a.bas.
    const std::string cwd = cwd_given.empty() ? here : absolute_from(here, cwd_given);
    const std::string source = absolute_from(cwd, string_argument(arguments, "program"));
    const std::string input_given = string_argument(arguments, "input");
    json interpreter_arguments = arguments.value("interpreterArgs", json::array());
    if (!interpreter_arguments.is_array()) {
        throw RequestRefused("interpreterArgs must be a list of strings");
    }
    for (const json& argument : interpreter_arguments) {
        if (!argument.is_string()) {
            throw RequestRefused("interpreterArgs must be a list of strings");
        }
    }

    // Filled as a local and moved to session_ once the program is loaded. A refusal on the way
    // leaves session_ empty, so that a later launch is not turned down for a program that never
    // loaded.
    Session session;
    try {
        session.folder = std::make_unique<SessionFolder>();
    } catch (const std::runtime_error& failure) {
        throw RequestRefused(failure.what());
    }
    session.program =
        translate_for_debugging(source, session.folder->path(), settings_.include_folders, files_);
    if (!session.program.translated) {
        // The diagnostics go out as events before the refusal, which can then point to the debug
        // console.
        report_translation(session.program);
        throw RequestRefused(fs::path(source).filename().string() +
                             " did not translate: nothing runs (the diagnostics are in the "
                             "debug console)");
    }
    const BridgeCommand command = bridge_command(settings_.interpreter, chain::current_places(),
                                                 settings_.bridge_file, files_);
    if (!command.refusal.empty()) {
        throw RequestRefused(command.refusal);
    }
    std::string failure;
    std::optional<BridgeProcess> process = BridgeProcess::start(command.argv, failure);
    if (!process) {
        throw RequestRefused("cannot start " + command.argv.front() + ": " + failure);
    }
    // Emptied for each start, so that a refusal below quotes what this bridge wrote and not an
    // earlier one.
    bridge_errors_.clear();
    // The handlers may run during greeting() and the load call below, while session_ is still
    // empty. For that reason on_bridge_event() and what it calls check session_ before using it.
    session.bridge = std::make_unique<BridgeClient>(
        std::move(*process), [this](const json& event) { on_bridge_event(event); },
        [this](const std::string& text) {
            bridge_errors_ += text;
            console(text, "stderr");
        });
    json greeting = session.bridge->greeting();
    // No greeting, because the bridge ended or the wait ran out, is null. As an empty object it
    // can be asked for its fields like any other, and it ends in the "did not start" refusal.
    if (!greeting.is_object()) {
        greeting = json::object();
    }
    // Looked at before the test for "ready", so that the user gets the bridge's own reason instead
    // of the general text.
    if (greeting.value("event", "") == "unsupported") {
        throw RequestRefused(greeting.value("message", "pcbasic's version is not supported"));
    }
    if (greeting.value("event", "") != "ready" ||
        greeting.value("protocol", 0) != kBridgeProtocol) {
        throw RequestRefused("the bridge to pcbasic did not start" +
                             (bridge_errors_.empty() ? std::string() : ": " + bridge_errors_));
    }
    json load = {{"program", session.program.basic},
                 {"cwd", cwd},
                 {"input", nullptr},
                 {"args", interpreter_arguments}};
    if (!input_given.empty()) {
        load["input"] = absolute_from(cwd, input_given);
    }
    // The bridge answers the load with each BASIC line and its number of statements, which
    // ProgramPlaces needs beside the translator's map to place every statement.
    const std::vector<std::pair<int, int>> lines =
        statements_per_line(session.bridge->call("load", load).at("lines"));
    const std::string basic = common::whole_file(files_, session.program.basic);
    session.names = std::make_unique<RoutineNames>(basic);
    session.basic_lines = numbered_lines(basic);
    session.places = std::make_unique<ProgramPlaces>(
        session.program.map, lines, session.names->comment_lines(), session.basic_lines);
    session.entry_pending = arguments.value("stopOnEntry", false);
    // Set before the two pushes, as both look at session_ and would send nothing without it.
    session_ = std::move(session);
    push_breakpoints();
    push_exception_filters();
}

// Works out where each breakpoint of every file lands, sends the ones that have a place to the
// bridge in one call, and returns by id the state the client is to be shown. Without a session
// nothing is sent and each is unverified at the line asked for.
std::map<int, json> DebugAdapter::push_breakpoints() {
    std::map<int, json> states;
    json sent = json::array();
    for (const auto& [file, list] : breakpoints_) {
        for (const SourceBreakpoint& breakpoint : list) {
            json state = {{"id", breakpoint.id}, {"source", source_json(file)}};
            if (!session_) {
                state["verified"] = false;
                state["line"] = breakpoint.line;
                state["message"] = "the program is not loaded yet";
                states[breakpoint.id] = state;
                continue;
            }
            const std::optional<BreakpointPlaces> places =
                session_->places->breakpoint({file, breakpoint.line});
            if (!places) {
                state["verified"] = false;
                state["line"] = breakpoint.line;
                state["message"] = "no statement is made from this line or one after it";
                states[breakpoint.id] = state;
                continue;
            }
            state["verified"] = true;
            state["line"] = places->line;
            // Where the breakpoint ended up in the source. on_stopped() looks it up by id to show
            // the stop at that line rather than at another level of the same statement.
            placed_[breakpoint.id] = {file, places->line};
            if (places->line != breakpoint.line) {
                state["message"] = "moved to line " + std::to_string(places->line) +
                                   ", the first after it that makes BASIC";
            }
            states[breakpoint.id] = state;
            sent.push_back({{"id", breakpoint.id},
                            {"at", locations_json(places->at)},
                            {"condition", breakpoint.condition},
                            {"hit", breakpoint.hit},
                            {"log", breakpoint.log}});
        }
    }
    if (session_ && session_->bridge && !session_->bridge->ended()) {
        const json answer = session_->bridge->call("set_breakpoints", {{"breakpoints", sent}});
        for (const json& one : answer.value("breakpoints", json::array())) {
            const int id = one.value("id", 0);
            // The bridge can still turn down a breakpoint that has a place, and its word overrides
            // the state made above. Ids that are not in `states` are passed over.
            if (states.count(id) != 0 && !one.value("verified", true)) {
                states[id]["verified"] = false;
                states[id]["message"] = one.value("message", "the interpreter refused it");
            }
        }
    }
    return states;
}

void DebugAdapter::push_exception_filters() {
    if (session_ && session_->bridge && !session_->bridge->ended()) {
        session_->bridge->call("set_exception_filters", exception_filters_);
    }
}

json DebugAdapter::set_breakpoints(const json& arguments) {
    const json& source = arguments.at("source");
    const std::string path = string_argument(source, "path");
    if (path.empty()) {
        throw RequestRefused("setBreakpoints needs the source's path");
    }
    // The same form as absolute_from() gives, so that two spellings of one path share one list.
    const std::string file = fs::weakly_canonical(path).string();
    std::vector<SourceBreakpoint>& list = breakpoints_[file];
    list.clear();
    for (const json& wanted : arguments.value("breakpoints", json::array())) {
        SourceBreakpoint breakpoint;
        // Ids are not used again, even for a breakpoint on the same line, so an id names one
        // breakpoint as it was once set.
        breakpoint.id = next_breakpoint_id_++;
        breakpoint.line = int_argument(wanted, "line");
        // Null when absent, and handed to the bridge as given.
        breakpoint.condition = wanted.value("condition", json());
        breakpoint.hit = wanted.value("hitCondition", json());
        breakpoint.log = wanted.value("logMessage", json());
        list.push_back(std::move(breakpoint));
    }
    std::map<int, json> states = push_breakpoints();
    json answer = json::array();
    // Answered in the order of the request, as the client matches the states to its breakpoints by
    // position.
    for (const SourceBreakpoint& breakpoint : list) {
        answer.push_back(states[breakpoint.id]);
    }
    return {{"breakpoints", answer}};
}

json DebugAdapter::set_exception_breakpoints(const json& arguments) {
    // Starts with all of them off, because a request names the filters that are to be on. An
    // unknown name is refused before exception_filters_ changes, which leaves the former choice in
    // force.
    json filters = {{"uncaught", false}, {"caught", false}, {"soft", false}};
    for (const json& filter : arguments.value("filters", json::array())) {
        const std::string name = filter.get<std::string>();
        if (!filters.contains(name)) {
            throw RequestRefused("no exception filter " + name);
        }
        filters[name] = true;
    }
    exception_filters_ = filters;
    push_exception_filters();
    return json::object();
}

json DebugAdapter::configuration_done() {
    configured_ = true;
    // Without a session, launch() starts the run later. A program that runs or has stopped is left
    // as it is, so a second configurationDone does not start it again.
    if (session_ && !session_->running && !session_->stopped) {
        begin_run();
    }
    return json::object();
}

void DebugAdapter::begin_run() {
    Session& session = *session_;
    // Set before the call: a stop can be read while the call waits for its answer, and
    // on_stopped() then clears the flag.
    session.running = true;
    // To stop on entry the program is started with a step instead of a continue, with no depth
    // limit. entry_pending stays set until on_stopped(), which gives that stop the reason "entry".
    if (session.entry_pending) {
        session.bridge->call(
            "run", {{"mode", "step"}, {"outside", json::array()}, {"max_depth", nullptr}});
    } else {
        session.bridge->call("run", {{"mode", "continue"}});
    }
}

// Ends the process first, which may wait for it, and then drops everything that belongs to the
// session. Not for use inside a bridge handler, whose client would be destroyed beneath it.
void DebugAdapter::end_session() {
    if (session_ && session_->bridge) {
        session_->bridge->end();
    }
    session_.reset();
}

void DebugAdapter::on_bridge_event(const json& event) {
    const std::string name = event.value("event", "");
    if (name == "output") {
        console(event.value("text", ""), event.value("category", "stdout"));
    } else if (name == "stopped") {
        on_stopped(event);
    } else if (name == "input_wanted") {
        if (session_) {
            // Makes evaluate() pass the next line typed in the debug console to the program
            // instead of evaluating it.
            session_->waiting_for_input = true;
        }
        console("(the program waits for input: type a line in the debug console)\n");
    } else if (name == "ended") {
        on_ended(event);
    } else if (name == "program_changed" && session_ && session_->places) {
        // CHAIN, MERGE and the like: the map still places the lines it
        // knows, by their numbers.
        session_->places = std::make_unique<ProgramPlaces>(
            session_->program.map, statements_per_line(event.value("lines", json::array())),
            session_->names->comment_lines(), session_->basic_lines);
    }
}

void DebugAdapter::on_stopped(const json& event) {
    if (!session_) {
        return;
    }
    Session& session = *session_;
    session.running = false;
    session.stopped = true;
    session.waiting_for_input = false;
    session.at = location_of(event.value("location", json()));
    // The stack, variables and frames are fetched when first asked for and hold for one stop, so
    // each new stop throws them away.
    session.stack = nullptr;
    session.variables = nullptr;
    session.frames.clear();
    session.exception = event.value("exception", json());
    std::string reason = event.value("reason", "step");
    const ProgramPlaces& places = *session.places;
    // A statement can have several source levels, one inside another, and `shown` is how many of
    // them the stop displays. All is the default; with 3 levels and 2 shown, the stop appears at
    // the call that leads to the third.
    session.shown = places.levels_of(session.at).size();
    if (reason == "step") {
        // How much to show after a step depends on where it began, which resume() left in
        // step_from and step_shown.
        session.shown =
            places.levels_shown_after_step(session.step_from, session.step_shown, session.at);
    } else if (reason == "breakpoint") {
        // The first breakpoint hit that has a known place decides the level shown, so that the
        // stop appears on the line where that breakpoint is.
        for (const json& id : event.value("breakpoints", json::array())) {
            if (const auto placed = placed_.find(id.get<int>()); placed != placed_.end()) {
                session.shown = places.levels_shown_at(session.at, placed->second);
                break;
            }
        }
    }
    // Cleared at whatever stop comes first. An error or a breakpoint met at the start keeps its
    // own reason, and later steps are not taken for the entry.
    if (session.entry_pending) {
        session.entry_pending = false;
        if (reason == "step") {
            reason = "entry";
        }
    }
    json body = {{"reason", reason}, {"threadId", kThread}, {"allThreadsStopped", true}};
    if (event.contains("breakpoints")) {
        body["hitBreakpointIds"] = event["breakpoints"];
    }
    if (session.exception.is_object()) {
        const std::string message = session.exception.value("message", "error");
        body["description"] = message;
        body["text"] = message;
        // Only an error that no handler takes is also written out as a diagnostic; for the others
        // the stop's description is enough.
        if (session.exception.value("filter", "") == "uncaught") {
            report_runtime_error(message, session.at);
        }
    }
    send_event("stopped", std::move(body));
}

void DebugAdapter::report_runtime_error(const std::string& message, Location at) {
    const common::SourceMap& map = session_->program.map;
    const std::string basic_line = "BASIC line " + std::to_string(at.line);
    chain::LineOrigin origin;
    // A line the map can trace is reported at its source. One without an origin is reported in the
    // generated BASIC file, with its BASIC line number.
    if (const common::MapEntry* entry = map.find_numbered(at.line);
        entry != nullptr && !entry->from.empty()) {
        origin = chain::origin_of(map, *entry, basic_line);
    } else {
        origin.where = {session_->program.basic, at.line, 0};
    }
    // The engine writes to a string, so that the error has the form of other diagnostics and still
    // reaches the client as an output event.
    std::ostringstream shown;
    common::DiagnosticEngine diagnostics(shown);
    diagnostics.report(origin.where, {"runtime-error", {message, at.line}}, origin.notes);
    console(shown.str(), "stderr");
}

void DebugAdapter::on_ended(const json& event) {
    // Also keeps a second "ended" from sending the client another exit.
    if (!session_ || session_->finished) {
        return;
    }
    const std::string status = event.value("status", "ended");
    if (status == "error" && event.contains("message")) {
        console(event.value("message", "") + "\n", "stderr");
    }
    session_->running = false;
    session_->stopped = false;
    // Only marks the session: let_finished_go() or end_program() drops it once the read that
    // brought this event is over.
    session_->finished = true;
    // A program that was terminated has no exit code to tell. Otherwise the status "error" gives 1
    // and any other gives 0.
    if (status != "terminated") {
        send_event("exited", {{"exitCode", status == "error" ? 1 : 0}});
    }
    send_event("terminated");
}

void DebugAdapter::notice_bridge_end() {
    // For a bridge that closed its output without an "ended" event. When that event did come,
    // `finished` is set and the client has been told already.
    if (session_ && session_->bridge && session_->bridge->ended() && !session_->finished) {
        console("the bridge to the interpreter ended without a word\n", "stderr");
        // Gone before the client hears of it, as after terminate.
        end_session();
        send_event("terminated");
    }
}

void DebugAdapter::let_finished_go() {
    if (session_ && session_->finished) {
        end_session();
    }
}

// The gate for requests that look into the program: they need a session that is stopped. It throws
// the reason for the user, testing for a finished program before a running one so that the text
// fits.
DebugAdapter::Session& DebugAdapter::stopped_session() {
    if (!session_) {
        throw RequestRefused("no program is being debugged");
    }
    if (session_->finished) {
        throw RequestRefused("the program has ended");
    }
    if (!session_->stopped) {
        throw RequestRefused("the program is running: pause it first");
    }
    return *session_;
}

const json& DebugAdapter::bridge_stack() {
    Session& session = stopped_session();
    // Null means not asked for since the last stop. The reference returned is into the session,
    // and holds until the next stop or the session's end.
    if (session.stack.is_null()) {
        session.stack = session.bridge->call("stack");
    }
    return session.stack;
}

const json& DebugAdapter::bridge_variables() {
    Session& session = stopped_session();
    // Kept like the stack, but set_variable() empties it too.
    if (session.variables.is_null()) {
        session.variables = session.bridge->call("variables");
    }
    return session.variables;
}

json DebugAdapter::stack_trace(const json& arguments) {
    Session& session = stopped_session();
    // Built once for a stop, so that a client fetching the stack in parts sees the same frames
    // each time. A step in that only shows one level more clears them.
    if (session.frames.empty()) {
        const json& stack = bridge_stack();
        std::vector<Location> calls;
        for (const json& gosub : stack.value("gosubs", json::array())) {
            calls.push_back(location_of(gosub.value("call", json())));
        }
        session.frames =
            stack_frames(*session.places, *session.names,
                         location_of(stack.value("location", json())), session.shown, calls);
    }
    const std::size_t first = static_cast<std::size_t>(arguments.value("startFrame", 0));
    const std::size_t levels = static_cast<std::size_t>(arguments.value("levels", 0));
    json frames = json::array();
    // startFrame 1 and levels 2 of 5 frames give the indexes 1 and 2, with ids 2 and 3; levels 0
    // gives all from startFrame on. totalFrames remains 5, which tells the client that there are
    // more.
    for (std::size_t index = first;
         index < session.frames.size() && (levels == 0 || index < first + levels); ++index) {
        const StackFrame& frame = session.frames[index];
        json shown = {
            {"id", index + 1}, {"name", frame.name}, {"line", frame.where.line}, {"column", 1}};
        if (!frame.where.file.empty()) {
            shown["source"] = source_json(frame.where.file);
        } else {
            // A frame without a source file has its BASIC line added to its name, so that the user
            // can still tell where it is.
            shown["name"] = frame.name + " (BASIC line " + std::to_string(frame.at.line) + ")";
        }
        frames.push_back(std::move(shown));
    }
    return {{"stackFrames", frames}, {"totalFrames", session.frames.size()}};
}

json DebugAdapter::scopes(const json&) {
    stopped_session();
    return {{"scopes", json::array({{{"name", "Variables"},
                                     {"variablesReference", kVariablesScope},
                                     {"expensive", false}},
                                    {{"name", "FOR loops"},
                                     {"variablesReference", kForLoopsScope},
                                     {"expensive", false}}})}};
}

// The reference says what is asked for: one of the two fixed scopes, or from kFirstArray up an
// array, whose index in the bridge's list of arrays is the reference less kFirstArray.
json DebugAdapter::variables(const json& arguments) {
    Session& session = stopped_session();
    const int reference = int_argument(arguments, "variablesReference");
    if (reference == kVariablesScope) {
        return {{"variables", variable_rows(bridge_variables())}};
    }
    if (reference == kForLoopsScope) {
        json rows = json::array();
        for (const json& loop : bridge_stack().value("for", json::array())) {
            const std::string variable = loop.value("variable", "");
            // The loop's entry gives its variable by name, so the present value is asked for
            // separately, one call for each loop.
            const json value = session.bridge->call("evaluate", {{"expression", variable}});
            const std::vector<SourceLevel>& levels =
                session.places->levels_of(location_of(loop.value("at", json())));
            // The row gets the last level's source place, or a null pointer when the FOR has none.
            rows.push_back(
                for_loop_row(variable, value, levels.empty() ? nullptr : &levels.back().where));
        }
        return {{"variables", rows}};
    }
    if (reference >= kFirstArray) {
        return array_elements(arguments, static_cast<std::size_t>(reference - kFirstArray));
    }
    throw RequestRefused("no variables under reference " + std::to_string(reference));
}

json DebugAdapter::array_elements(const json& arguments, std::size_t array) {
    Session& session = stopped_session();
    const json arrays = bridge_variables().value("arrays", json::array());
    // The index counts in the list of this stop. A reference kept from an earlier stop may lie
    // past its end.
    if (array >= arrays.size()) {
        throw RequestRefused("no such array at this stop");
    }
    const std::string name = array_name(arrays[array]);
    // Elements are fetched in parts, from 0 and 100 at a time unless the client says otherwise, so
    // that a large array is not sent whole.
    const json got = session.bridge->call("array", {{"name", name},
                                                    {"start", arguments.value("start", 0)},
                                                    {"count", arguments.value("count", 100)}});
    return {{"variables", element_rows(name, got)}};
}

json DebugAdapter::set_variable(const json& arguments) {
    Session& session = stopped_session();
    const int reference = int_argument(arguments, "variablesReference");
    const std::string name = string_argument(arguments, "name");
    const std::string value = string_argument(arguments, "value");
    json request = {{"name", name}, {"index", nullptr}, {"value", value}};
    if (reference >= kFirstArray) {
        const json arrays = bridge_variables().value("arrays", json::array());
        const auto array = static_cast<std::size_t>(reference - kFirstArray);
        if (array >= arrays.size()) {
            throw RequestRefused("no such array at this stop");
        }
        // For an element, the name the client sends is the row's, which holds the subscripts. The
        // array's own name comes from the bridge's list, and a plain variable keeps a null index.
        request["name"] = array_name(arrays[array]);
        request["index"] = subscripts_of(name);
    } else if (reference != kVariablesScope && reference != kForLoopsScope) {
        throw RequestRefused("no variables under reference " + std::to_string(reference));
    }
    const json set = session.bridge->call("set_variable", request);
    // Dropped so that the next variables request fetches the new value.
    session.variables = nullptr;
    return {{"value", set.value("value", "")}};
}

json DebugAdapter::evaluate(const json& arguments) {
    const std::string expression = string_argument(arguments, "expression");
    // A line from the debug console answers a waiting INPUT, while the program is still running.
    // Other contexts, such as a hover, go on to the evaluation below, which needs a stop.
    if (session_ && session_->waiting_for_input && arguments.value("context", "") == "repl") {
        // Cleared before the call, as the program may ask for its next input while the call is
        // still reading, and that event sets the flag anew.
        session_->waiting_for_input = false;
        session_->bridge->call("input", {{"text", expression}});
        return {{"result", ""}, {"variablesReference", 0}};
    }
    Session& session = stopped_session();
    const json value = session.bridge->call("evaluate", {{"expression", expression}});
    return {{"result", value.value("value", "")},
            {"type", value.value("type", "")},
            {"variablesReference", 0}};
}

json DebugAdapter::exception_info() {
    Session& session = stopped_session();
    if (!session.exception.is_object()) {
        throw RequestRefused("the program did not stop at an error");
    }
    const json& exception = session.exception;
    const std::string filter = exception.value("filter", "uncaught");
    // STOP stops as an error does, with no code of its own.
    const json code = exception.value("code", json());
    return {{"exceptionId", code.is_number_integer() ? "error " + std::to_string(code.get<int>())
                                                     : exception.value("message", "")},
            {"description", exception.value("message", "")},
            {"breakMode", filter == "uncaught" ? "unhandled" : "always"}};
}

// Turns the four ways of going on into one "run" of the bridge. A step is described by `outside`,
// a list of places from the map, and max_depth, a limit on the depth; both come from the stop's
// position and the levels shown there.
json DebugAdapter::resume(const std::string& how) {
    Session& session = stopped_session();
    json run = {{"mode", "continue"}};
    if (how != "continue") {
        const json& stack = bridge_stack();
        const json gosubs = stack.value("gosubs", json::array());
        const int depth = stack.value("depth", 0);
        const ProgramPlaces& places = *session.places;
        std::vector<Location> outside;
        json max_depth = depth;
        // Remembered for on_stopped(), which compares the place reached with the one the step
        // left.
        session.step_from = session.at;
        session.step_shown = session.shown;
        if (how == "next") {
            outside = places.step_over(session.at, session.shown);
        } else if (how == "stepIn" && session.shown < places.levels_of(session.at).size()) {
            // The statement is the first of the expansion the stop shows
            // the call of: into it without running.
            ++session.shown;
            session.frames.clear();
            // Queued, so that respond() sends the answer to stepIn first. The program has not
            // moved, which allThreadsContinued false tells the client.
            after_response_.push_back(
                {{"type", "event"},
                 {"event", "stopped"},
                 {"body",
                  {{"reason", "step"}, {"threadId", kThread}, {"allThreadsStopped", true}}}});
            return {{"allThreadsContinued", false}};
        } else if (how == "stepIn") {
            outside = places.step_in(session.at);
            // Null lifts the limit, so that the step may stop inside a routine the statement
            // calls.
            max_depth = nullptr;
        } else if (session.shown > 1) {
            outside = places.step_out(session.at, session.shown);
        } else if (depth > 0 && !gosubs.empty()) {
            // Out of the routine to the line after its call.
            session.step_from = location_of(gosubs[0].value("call", json()));
            session.step_shown = places.levels_of(session.step_from).size();
            outside = places.step_over(session.step_from, session.step_shown);
            // From depth 2 the limit becomes 1, so the step does not end within the routine being
            // left.
            max_depth = depth - 1;
        }
        // Stepping out where there is nothing to leave stays a plain continue. The other two step
        // even when `outside` is empty.
        if (how != "stepOut" || !outside.empty()) {
            run = {
                {"mode", "step"}, {"outside", locations_json(outside)}, {"max_depth", max_depth}};
        }
    }
    // Running before the call: the stop it leads to may come in the same
    // read as the answer, and is handled before the call returns.
    session.stopped = false;
    session.running = true;
    session.bridge->call("run", run);
    return {{"allThreadsContinued", true}};
}

json DebugAdapter::pause() {
    if (!session_) {
        throw RequestRefused("no program is being debugged");
    }
    // A program that is not running gets an empty answer and no call. For one that runs, the stop
    // itself comes as an event of the bridge.
    if (session_->running) {
        session_->bridge->call("pause");
    }
    return json::object();
}

json DebugAdapter::terminate() {
    end_program(true);
    return json::object();
}

void DebugAdapter::end_program(bool tell_client) {
    if (!session_) {
        return;
    }
    BridgeClient& bridge = *session_->bridge;
    // Asks the bridge to end the program and pumps until its "ended" event has set `finished`, the
    // bridge has gone or the wait is used up. on_ended() leaves session_ in place, so `bridge`
    // stays valid through the loop.
    if (!session_->finished && !bridge.ended()) {
        try {
            bridge.call("terminate");
            for (int waited = 0;
                 !session_->finished && !bridge.ended() && waited < kEndWaitMilliseconds;
                 waited += kPumpMilliseconds) {
                bridge.pump(kPumpMilliseconds);
            }
        } catch (const BridgeError&) {
            // It is gone already: nothing is left to end.
        }
    }
    // Read before end_session() drops the session. When on_ended() has run, the client has had its
    // "terminated" event and must not get a second one.
    const bool told = session_->finished;
    end_session();
    if (tell_client && !told) {
        send_event("terminated");
    }
}

}  // namespace debugger
