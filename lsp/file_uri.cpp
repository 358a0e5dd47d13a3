/*
 * Translates between file URIs and paths, and between absolute paths and names relative to the
 * current folder. A URI is decoded and then made absolute and normal, so that different spellings
 * of a path meet in one string usable as a key. The path functions work on the text of the names
 * and don't need the file to exist.
 */
#include "lsp/file_uri.h"

#include <filesystem>

namespace lsp {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool is_unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::optional<std::string> path_of_uri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size() || uri.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    uri.remove_prefix(kScheme.size());
    // An authority other than the local host names another machine.
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos || (slash != 0 && uri.substr(0, slash) != "localhost")) {
        return std::nullopt;
    }
    uri.remove_prefix(slash);
    // The query and fragment are cut before decoding, so a %23 in the path still becomes a "#" of
    // the name.
    if (const std::size_t end = uri.find_first_of("?#"); end != std::string_view::npos) {
        uri = uri.substr(0, end);
    }
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        // Both digits must be there and be hexadecimal, else the whole URI is refused. %20 gives 2
        // * 16 + 0, a space.
        if (i + 2 >= uri.size() || hex_value(uri[i + 1]) < 0 || hex_value(uri[i + 2]) < 0) {
            return std::nullopt;
        }
        path += static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2]));
        i += 2;
    }
    // A %00 decodes to a zero byte, which would end the name early in system calls.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return absolute_path(path);
}

std::string uri_of_path(std::string_view path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        if (is_unreserved(c)) {
            uri += c;
        } else {
            // A negative char would give a negative index into kHex.
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

std::string absolute_path(std::string_view name) {
    std::error_code ignored;
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(name), ignored);
    // On failure absolute() returns an empty path; the name is then normalised as it came.
    if (path.empty()) {
        path = std::filesystem::path(name);
    }
    return path.lexically_normal().string();
}

std::string name_from_start(std::string_view path) {
    std::error_code unknown;
    const std::filesystem::path start = std::filesystem::current_path(unknown);
    if (unknown) {
        return std::string(path);
    }
    const std::filesystem::path inside = std::filesystem::path(path).lexically_relative(start);
    // From /work, /work/sub/a.bas becomes sub/a.bas, while /other/a.bas would start with ".." and
    // stays absolute.
    if (inside.empty() || *inside.begin() == "..") {
        return std::string(path);
    }
    return inside.string();
}

}  // namespace lsp
