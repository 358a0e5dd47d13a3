// The module the playground loads: translate(), runtimeError() and import()
// for JavaScript, over the cores as the command line runs them. Sources are
// bytes of code page 437, as on disk; the page's strings are Unicode, so
// text crosses here in both directions, and bytes (a Uint8Array) pass as
// they are.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "chain/mkbas_command_line.h"
#include "common/command_line.h"
#include "common/diagnostic.h"
#include "common/exit_status.h"
#include "lsp/cp437.h"
#include "playground/wasm/browser_import.h"
#include "playground/wasm/browser_translation.h"
#include "playground/wasm/recorded_run.h"

namespace playground {
namespace {

using emscripten::val;

// A Uint8Array's or ArrayBuffer's bytes.
std::string copied_bytes(const val& content) {
    const val array = val::global("Uint8Array").new_(content);
    std::string bytes(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
        .call<void>("set", array);
    return bytes;
}

// A file's bytes from the page: a string as code page 437, a Uint8Array
// or ArrayBuffer as it is; nothing when a character has no byte there.
std::optional<std::string> bytes_of(const val& content) {
    if (content.isString()) {
        bool unmappable = false;
        std::string bytes = lsp::utf8_to_cp437(content.as<std::string>(), &unmappable);
        if (unmappable) {
            return std::nullopt;
        }
        return bytes;
    }
    return copied_bytes(content);
}

val text_of(const std::string& bytes) {
    return val(lsp::cp437_to_utf8(bytes));
}

val byte_array(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

template <class Item, class Convert>
val array_of(const std::vector<Item>& items, Convert convert) {
    val array = val::array();
    for (const Item& item : items) {
        array.call<void>("push", convert(item));
    }
    return array;
}

std::vector<std::string> keys_of(const val& object) {
    if (object.isUndefined() || object.isNull()) {
        return {};
    }
    return emscripten::vecFromJSArray<std::string>(val::global("Object").call<val>("keys", object));
}

void set_place(val& object, const common::SourceLocation& where) {
    object.set("file", text_of(where.file));
    object.set("line", where.line);
    object.set("column", where.column);
}

val note_record(const common::Note& note) {
    val record = val::object();
    set_place(record, note.where);
    record.set("message", text_of(note.text));
    std::string printed = common::note_line(note);
    printed.pop_back();
    record.set("printed", text_of(printed));
    return record;
}

val diagnostic_record(const common::Diagnostic& diagnostic) {
    val record = val::object();
    record.set("id", diagnostic.id);
    record.set("severity", std::string(common::severity_word(diagnostic.severity)));
    set_place(record, diagnostic.where);
    record.set("message", text_of(diagnostic.text));
    record.set("promoted", diagnostic.promoted);
    record.set("printed", text_of(common::diagnostic_lines(diagnostic)));
    record.set("notes", array_of(diagnostic.notes, note_record));
    return record;
}

// What every answer holds, whatever the program: outputs and map are empty
// until the caller fills them.
val answer(common::ExitStatus status, const std::vector<common::Diagnostic>& diagnostics,
           const std::string& messages) {
    val result = val::object();
    result.set("status", common::exit_code(status));
    result.set("diagnostics", array_of(diagnostics, diagnostic_record));
    result.set("messages", text_of(messages));
    result.set("outputs", val::object());
    result.set("map", val::array());
    return result;
}

val refusal(const char* program, const std::string& message) {
    const RefusedCommandLine refused = refused_command_line(program, message);
    return answer(refused.status, {}, refused.messages);
}

// A file the page gave as text that the sources' code page cannot hold.
val unmappable(const char* program, const std::string& file) {
    return answer(common::ExitStatus::kNotDone, {},
                  std::string(program) + ": " + file +
                      " holds a character that code page 437 has not: the sources are bytes of "
                      "that code page\n");
}

// A translation refused before it ran names no program.
val without_program(val refused) {
    refused.set("program", "");
    return refused;
}

// "targetOnly" as mkbas names the option: "target-only".
std::string option_name(const std::string& key) {
    std::string name;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') {
            name += '-';
            name += static_cast<char>(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    return name;
}

const common::OptionSpec* long_option(const std::string& name) {
    for (const common::OptionSpec& option : chain::mkbas_syntax().options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// translate()'s options as mkbas's words: a key is a long option's name in
// camel case (targetOnly: --target-only), true for an option that takes no
// value; warnings, includeFolders and noWarnings are -W, -I and -w, which
// have no long name. What a translation cannot do is refused once parsed.
std::optional<std::vector<std::string>> mkbas_words(const val& options, std::string& wrong) {
    std::vector<std::string> words;
    for (const std::string& key : keys_of(options)) {
        const val value = options[key];
        const common::OptionSpec* option = long_option(option_name(key));
        if (key == "warnings" || key == "includeFolders") {
            for (const std::string& item : emscripten::vecFromJSArray<std::string>(value)) {
                words.push_back((key == "warnings" ? "-W" : "-I") + item);
            }
        } else if (key == "noWarnings" ||
                   (option != nullptr && option->takes == common::OptionSpec::Takes::kNothing)) {
            if (value.as<bool>()) {
                words.push_back(option != nullptr ? "--" + std::string(option->name) : "-w");
            }
        } else if (option != nullptr) {
            words.push_back("--" + std::string(option->name) + "=" +
                            val::global("String")(value).as<std::string>());
        } else {
            wrong = "translate() takes no option '" + key + "'";
            return std::nullopt;
        }
    }
    return words;
}

val mapped_line_record(const MappedLine& line) {
    val record = val::object();
    record.set("basic", line.basic_number);
    set_place(record, line.origin.where);
    record.set("notes", array_of(line.origin.notes, note_record));
    return record;
}

// translate() and runtimeError() alike: the request's files translated, and
// the error a run of the program ended with reported after the translation.
val translation_for_page(const val& request,
                         const std::optional<chain::RuntimeError>& ended_by = std::nullopt) {
    std::string wrong;
    const std::optional<std::vector<std::string>> words = mkbas_words(request["options"], wrong);
    if (!words) {
        return without_program(refusal("mkbas", wrong));
    }
    FileSet files;
    const val given = request["files"];
    for (const std::string& name : keys_of(given)) {
        std::optional<std::string> bytes = bytes_of(given[name]);
        if (!bytes) {
            return without_program(unmappable("mkbas", lsp::utf8_to_cp437(name)));
        }
        files[lsp::utf8_to_cp437(name)] = std::move(*bytes);
    }
    const std::string main = lsp::utf8_to_cp437(request["main"].as<std::string>());
    const Translation made = translate(files, main, *words, ended_by);
    val result = answer(made.status, made.diagnostics, made.messages);
    val outputs = val::object();
    for (const auto& [name, bytes] : made.outputs) {
        const bool binary = made.tokenized && name == made.program;
        outputs.set(text_of(name), binary ? byte_array(bytes) : text_of(bytes));
    }
    result.set("outputs", outputs);
    // The files as written, for a download.
    if (request["outputBytes"].as<bool>()) {
        val written = val::object();
        for (const auto& [name, bytes] : made.outputs) {
            written.set(text_of(name), byte_array(bytes));
        }
        result.set("bytes", written);
    }
    result.set("program", text_of(made.program));
    result.set("map", array_of(made.lines, mapped_line_record));
    return result;
}

val translate_for_page(const val& request) {
    return translation_for_page(request);
}

// The translation again, ended as mkbas --run ends when the program stops
// with the interpreter's error {message, line}: its record is the last of
// the diagnostics, and runtimeError (null when no program was made).
val runtime_error_for_page(const val& request) {
    const val error = request["error"];
    const chain::RuntimeError ended_by{lsp::utf8_to_cp437(error["message"].as<std::string>()),
                                       error["line"].as<int>()};
    val result = translation_for_page(request, ended_by);
    const bool reported =
        result["status"].as<int>() == common::exit_code(common::ExitStatus::kRuntimeError);
    const val diagnostics = result["diagnostics"];
    result.set("runtimeError",
               reported ? diagnostics[diagnostics["length"].as<int>() - 1] : val::null());
    return result;
}

// The sources' code page for the page's own use (a download, an example):
// text to its bytes, null when a character has none; bytes to text.
val to_code_page_437(const val& text) {
    const std::optional<std::string> bytes = bytes_of(text);
    return bytes ? byte_array(*bytes) : val::null();
}

val from_code_page_437(const val& bytes) {
    return text_of(copied_bytes(bytes));
}

val import_record(const common::SourceMap& map, const common::MapEntry& entry) {
    val record = val::object();
    record.set("line", entry.line);
    if (!entry.from.empty()) {
        const common::MapPlace& place = entry.from.front();
        record.set("file", text_of(map.file_name(place.file)));
        record.set("sourceLine", place.line);
        record.set("basic", place.basic_line);
    }
    return record;
}

val import_for_page(const val& request) {
    const std::string name = lsp::utf8_to_cp437(request["name"].as<std::string>());
    const std::optional<std::string> bytes = bytes_of(request["bytes"]);
    if (!bytes) {
        val refused = unmappable("bas2p", name);
        refused.set("name", "");
        refused.set("source", "");
        return refused;
    }
    const Import made = import_program(name, *bytes, request["structure"].as<bool>());
    val result = answer(made.status, made.diagnostics, made.messages);
    val outputs = val::object();
    for (const auto& [output, content] : made.outputs) {
        outputs.set(text_of(output), text_of(content));
    }
    result.set("outputs", outputs);
    result.set("name", text_of(made.source));
    const auto found = made.outputs.find(made.source);
    result.set("source", found != made.outputs.end() ? text_of(found->second) : val(""));
    val map = val::array();
    for (const common::MapEntry& entry : made.map.entries()) {
        map.call<void>("push", import_record(made.map, entry));
    }
    result.set("map", map);
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(chain_module) {
    emscripten::function("translate", &translate_for_page);
    emscripten::function("runtimeError", &runtime_error_for_page);
    emscripten::function("importProgram", &import_for_page);
    emscripten::function("toCodePage437", &to_code_page_437);
    emscripten::function("fromCodePage437", &from_code_page_437);
}

}  // namespace playground
