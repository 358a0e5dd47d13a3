/*
 * Runs a language server as a child process, opens one source file in it over JSON-RPC and
 * collects the diagnostics it publishes. The order is fixed: initialize and its answer,
 * initialized, didOpen, shutdown and its answer, exit, then the wait for the process to end.
 * Messages are read up to the shutdown answer, and the last list for each file is then turned into
 * ReportedDiagnostic values, with the ranges checked against the files on disk. A standard
 * exception on the way becomes the failure text.
 */
#include "language_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace verify {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kTimeoutMilliseconds = 20000;

// mkbas --lsp on two pipes, one message at a time.
class ServerProcess {
  public:
    ServerProcess(const std::string& mkbas, const fs::path& folder) {
        int to_server[2];
        int from_server[2];
        if (::pipe(to_server) != 0 || ::pipe(from_server) != 0) {
            throw std::runtime_error("no pipe for the server");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(to_server[0], 0);
            ::dup2(from_server[1], 1);
            // Standard input and output are copies by now. If the child kept the write end of its
            // own input open, it would never see the end of that input.
            for (int fd : {to_server[0], to_server[1], from_server[0], from_server[1]}) {
                ::close(fd);
            }
            if (::chdir(folder.c_str()) == 0) {
                ::execl(mkbas.c_str(), mkbas.c_str(), "--lsp", static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        ::close(to_server[0]);
        ::close(from_server[1]);
        input_ = to_server[1];
        output_ = from_server[0];
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        close_input();
        ::close(output_);
        // After an early throw the server may still be running, so it is killed and reaped here.
        // The test on pid_ matters because kill with -1 would signal every process it may reach.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void send(const json& message) {
        const std::string body = message.dump();
        const std::string frame =
            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        // write may take only part of the frame, so the rest is sent from where it stopped.
        for (std::size_t sent = 0; sent < frame.size();) {
            const ssize_t n = ::write(input_, frame.data() + sent, frame.size() - sent);
            if (n <= 0) {
                throw std::runtime_error("the server took no more input");
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    int request(const std::string& method, json params) {
        const int id = next_id_++;
        send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
        return id;
    }

    void notify(const std::string& method, json params) {
        send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }

    // The next message; throws when none comes in time.
    json read_message() {
        std::size_t header_end;
        // One read can bring half a message or several at once; whatever lies past this message
        // stays in buffer_ for the next call.
        while ((header_end = buffer_.find("\r\n\r\n")) == std::string::npos) {
            fill();
        }
        const std::string header = buffer_.substr(0, header_end);
        const std::size_t colon = header.find(':');
        // For "Content-Length: 52" the colon is at 14, and stoul skips the blank to give 52. The
        // length is taken after the first colon, so this field must come first in the header.
        const std::size_t length = std::stoul(header.substr(colon + 1));
        buffer_.erase(0, header_end + 4);
        while (buffer_.size() < length) {
            fill();
        }
        json message = json::parse(buffer_.substr(0, length));
        buffer_.erase(0, length);
        return message;
    }

    // The exit status once the input is closed.
    int wait_for_exit() {
        close_input();
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
        int status = 0;
        // WNOHANG gives 0 while the server still runs. A hang ends in the throw at the deadline,
        // with exited_ still false, so the destructor kills the process.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("the server did not exit");
            }
            ::usleep(1000);
        }
        exited_ = true;
        // A death by signal is shown as a shell shows it: signal 9 gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    void fill() {
        pollfd ready{output_, POLLIN, 0};
        // The time limit starts anew at each wait; it does not cover a whole message.
        if (::poll(&ready, 1, kTimeoutMilliseconds) <= 0) {
            throw std::runtime_error("no answer from the server in time");
        }
        char chunk[65536];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0) {
            throw std::runtime_error("the server closed its output");
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }

    void close_input() {
        if (input_ >= 0) {
            ::close(input_);
            // Marks the descriptor as closed, so the destructor does not close the same number
            // again after wait_for_exit, when it may belong to another file.
            input_ = -1;
        }
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool exited_ = false;
    // Starts at 1 because publish_diagnostics reads a message without an id as 0.
    int next_id_ = 1;
    std::string buffer_;
};

std::string uri_of(const fs::path& path) {
    return "file://" + path.string();
}

// The path a file URI names, its %XX escapes decoded.
fs::path path_of(const std::string& uri) {
    std::string path;
    for (std::size_t at = std::string("file://").size(); at < uri.size(); ++at) {
        if (uri[at] == '%' && at + 2 < uri.size()) {
            // For %3A the digits give 58, a colon; the step of 2 below and the loop's own step
            // pass all three characters.
            path += static_cast<char>(std::stoi(uri.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            path += uri[at];
        }
    }
    return path;
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The line of a file by its number from 1, without its line end.
std::string line_of(const fs::path& file, int number) {
    std::istringstream lines(read_bytes(file));
    std::string line;
    for (int n = 0; n < number && std::getline(lines, line); ++n) {
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Where the word at a column of a line ends: at the next blank or tab, at
// least one character on.
int word_end(const std::string& line, int start) {
    const std::size_t blank = line.find_first_of(" \t", static_cast<std::size_t>(start));
    // In "print x" start 0 gives 5. With start 5, on the blank itself, the search stops at once
    // and the minimum makes it 6.
    return std::max(
        blank == std::string::npos ? static_cast<int>(line.size()) : static_cast<int>(blank),
        start + 1);
}

// A diagnostic or note as the server published it, in standard error's
// terms: the server marks a column to the end of its word, and a place
// without one as the whole line. A range that is neither is a place
// standard error cannot name: the text then says what it marks, so that
// it matches nothing.
ReportedDiagnostic published_at(const fs::path& folder, const json& location, const json& range,
                                const std::string& message) {
    ReportedDiagnostic published;
    const fs::path file = path_of(location.get<std::string>());
    published.where.file = file.lexically_relative(folder).string();
    // The protocol counts lines and characters from 0, reported places count from 1.
    published.where.line = range["start"]["line"].get<int>() + 1;
    published.text = message;
    const int start = range["start"]["character"].get<int>();
    const int end = range["end"]["character"].get<int>();
    const std::string line = line_of(file, published.where.line);
    // Tested before the word, because a line of one word fits both: endw marked from 0 to 4 counts
    // as the whole line and gets no column.
    if (start == 0 && end == static_cast<int>(line.size())) {
        return published;
    }
    if (end == word_end(line, start)) {
        published.where.column = start + 1;
    } else {
        published.text +=
            " [marked from character " + std::to_string(start) + " to " + std::to_string(end) + "]";
    }
    return published;
}

ReportedDiagnostic diagnostic_of(const fs::path& folder, const json& uri, const json& published) {
    ReportedDiagnostic diagnostic =
        published_at(folder, uri, published["range"], published["message"].get<std::string>());
    diagnostic.severity = published["severity"].get<int>() == 1 ? "error" : "warning";
    for (const json& related : published.value("relatedInformation", json::array())) {
        ReportedDiagnostic note =
            published_at(folder, related["location"]["uri"], related["location"]["range"],
                         related["message"].get<std::string>());
        note.severity = "note";
        diagnostic.notes.push_back(note);
    }
    return diagnostic;
}

}  // namespace

ReportedDiagnostic as_the_server_marks(const fs::path& folder, ReportedDiagnostic diagnostic) {
    common::SourceLocation& where = diagnostic.where;
    const std::string line = line_of(folder / where.file, std::max(where.line, 1));
    // On a line "endw", column 5 lies past the end and column 1 covers the only word, so both
    // become the whole line; on "print x" column 1 stays.
    const bool whole_line = static_cast<std::size_t>(where.column) > line.size() ||
                            (where.column == 1 && line.find_first_of(" \t") == std::string::npos);
    where.line = std::max(where.line, 1);
    if (whole_line) {
        where.column = 0;
    }
    for (ReportedDiagnostic& note : diagnostic.notes) {
        note = as_the_server_marks(folder, note);
    }
    return diagnostic;
}

PublishedDiagnostics publish_diagnostics(const std::string& mkbas, const fs::path& folder,
                                         const std::string& source) {
    PublishedDiagnostics result;
    try {
        ServerProcess server(mkbas, folder);
        const int initialize = server.request(
            "initialize", {{"processId", ::getpid()}, {"capabilities", json::object()}});
        while (server.read_message().value("id", 0) != initialize) {
        }
        server.notify("initialized", json::object());
        server.notify("textDocument/didOpen", {{"textDocument",
                                                {{"uri", uri_of(folder / source)},
                                                 {"languageId", "basic"},
                                                 {"version", 1},
                                                 {"text", read_bytes(folder / source)}}}});
        const int shutdown = server.request("shutdown", nullptr);
        std::map<std::string, json> last_of_each_file;
        // A request from the server may carry the same id as the shutdown request, but unlike an
        // answer it has a method, so it does not end the loop.
        for (json message = server.read_message();
             message.value("id", 0) != shutdown || message.contains("method");
             message = server.read_message()) {
            if (message.value("method", "") == "textDocument/publishDiagnostics") {
                // Each publication replaces the file's earlier list, so an empty last one clears
                // it. The map also puts the result in order of URI.
                last_of_each_file[message["params"]["uri"]] = message["params"]["diagnostics"];
            }
        }
        server.notify("exit", nullptr);
        // The protocol asks for status 0 when shutdown came before exit. Another status is noted
        // as a failure, but the diagnostics are still returned.
        if (const int status = server.wait_for_exit(); status != 0) {
            result.failure = "the server exited with status " + std::to_string(status);
        }
        for (const auto& [uri, list] : last_of_each_file) {
            for (const json& published : list) {
                result.diagnostics.push_back(diagnostic_of(folder, uri, published));
            }
        }
    } catch (const std::exception& problem) {
        result.failure = problem.what();
    }
    return result;
}

}  // namespace verify
