/*
 * Turns a build record into lines of JSON and back, and forms the file name it is stored under.
 * Writing puts the header first and then a line for each file read; reading demands that order and
 * gives nothing at the first line that does not fit. BuildRecorder uses this strictness to tell a
 * record from another file before it replaces one.
 */
#include "chain/build_record.h"

#include <nlohmann/json.hpp>

namespace chain {
namespace {

using nlohmann::json;

constexpr std::string_view kSuffix = ".mkbas-build";

// Bytes that are not valid UTF-8 become replacement characters; the library's default would throw
// in the middle of writing a record.
std::string json_line(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string build_record_name(const std::string& program) {
    std::string name = ".";
    for (const char c : program) {
        // The escape sign is escaped too, so that two programs cannot share a record: A/B gives
        // A%2FB, while a file really named A%2FB gives A%252FB.
        if (c == '%') {
            name += "%25";
        } else if (c == '/') {
            name += "%2F";
        } else {
            name += c;
        }
    }
    return name + std::string(kSuffix);
}

bool is_build_record_name(std::string_view file_name) {
    // At least one character must stand between the dot and the suffix.
    return file_name.size() > kSuffix.size() + 1 && file_name.front() == '.' &&
           file_name.substr(file_name.size() - kSuffix.size()) == kSuffix;
}

void write_build_record(const BuildRecord& record, common::TextFileWriter& writer) {
    writer.write_line(json_line({{"format", BuildRecord::kFormat},
                                 {"version", BuildRecord::kVersion},
                                 {"program", record.program}}));
    for (const std::string& name : record.read) {
        writer.write_line(json_line({{"read", name}}));
    }
}

std::optional<BuildRecord> read_build_record(std::string_view text) {
    BuildRecord record;
    bool header_read = false;
    std::size_t start = 0;
    try {
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                return std::nullopt;  // every line of a whole record ends
            }
            const json value = json::parse(text.substr(start, end - start));
            start = end + 1;
            if (!header_read) {
                // A line that is no object, or a value of the wrong type, throws here and ends in
                // the catch below.
                if (value.value("format", "") != BuildRecord::kFormat ||
                    value.value("version", 0) != BuildRecord::kVersion) {
                    return std::nullopt;
                }
                record.program = value.at("program").get<std::string>();
                header_read = true;
            } else {
                record.read.push_back(value.at("read").get<std::string>());
            }
        }
    } catch (const json::exception&) {
        return std::nullopt;
    }
    // Empty text gets here without a header.
    if (!header_read || record.program.empty()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace chain
