#include "common/product_map.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/file_system_error.h"
#include "common/standard_streams.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// A header is a few hundred bytes; the limit keeps a device or a huge file
// of the map's name from being read whole.
constexpr std::size_t kLongestHeader = 1 << 20;

fs::path folder_of(const std::string& map_name) {
    return fs::path(map_name).parent_path();
}

std::string first_line(const FileSystem& files, const std::string& name) {
    const std::unique_ptr<ByteSource> source = files.open(name);
    std::string text;
    char buffer[4096];
    while (text.size() < kLongestHeader) {
        const std::size_t count = source->read(buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        text.append(buffer, count);
        if (const std::size_t end = text.find('\n'); end != std::string::npos) {
            text.resize(end);
            break;
        }
    }
    return text;
}

// The header of the map of that name, or nothing when there is none that
// reads.
std::optional<SourceMap> header_of(const FileSystem& files, const std::string& map_name) {
    try {
        const SourceMap header = read_source_map(first_line(files, map_name));
        if (header.version < SourceMap::kProductsVersion) {
            return header;
        }
        return header.renamed(
            [&](const std::string& name) { return name_from_map(name, map_name); });
    } catch (const FileSystemError&) {
        return std::nullopt;
    } catch (const SourceMapError&) {
        return std::nullopt;
    }
}

// Maps of version 1 list no products; one written by the same program for
// an output of the same name beside it is taken as listing that output and
// itself, so that files an earlier version wrote are not refused once.
bool listed_by_first_version(const SourceMap& header, const std::string& map_name,
                             const std::string& name) {
    const fs::path output = folder_of(map_name) / fs::path(header.output).filename();
    return fs::path(name).lexically_normal() == output.lexically_normal() ||
           fs::path(name).lexically_normal() == fs::path(map_name).lexically_normal();
}

}  // namespace

std::string import_map_name(const std::string& imported) {
    return fs::path(imported).replace_extension(kImportMapExtension).string();
}

std::string name_in_map(const FileSystem& files, const std::string& name,
                        const std::string& map_name) {
    const fs::path path(name);
    // Standard input or output is no file in any folder.
    if (path.is_absolute() || StandardStreams::names_a_stream(name)) {
        return name;
    }
    const fs::path folder = folder_of(map_name);
    std::error_code error;
    std::error_code folder_error;
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    const fs::path absolute_folder =
        (folder.empty() ? fs::current_path(folder_error) : fs::absolute(folder, folder_error))
            .lexically_normal();
    if (error || folder_error) {
        return name;  // no current folder to go by: the name as it was given
    }
    const fs::path relative = absolute.lexically_relative(absolute_folder);
    // Through a folder that is a symbolic link, ".." leads elsewhere.
    if (relative.empty() || !files.same_file((folder / relative).string(), name)) {
        return absolute.string();
    }
    return relative.string();
}

std::string name_from_map(const std::string& name, const std::string& map_name) {
    const fs::path folder = folder_of(map_name);
    if (fs::path(name).is_absolute() || folder.empty() || StandardStreams::names_a_stream(name)) {
        return name;
    }
    return (folder / name).lexically_normal().string();
}

SourceMap read_map_file(const FileSystem& files, const std::string& map_name) {
    const SourceMap map = read_source_map(whole_file(files, map_name));
    if (map.version < SourceMap::kProductsVersion) {
        return map;
    }
    return map.renamed([&](const std::string& name) { return name_from_map(name, map_name); });
}

bool may_replace(const FileSystem& files, const ProductMap& products, const std::string& name) {
    if (!files.present(name)) {
        return true;
    }
    if (products.map.empty() || !files.present(products.map)) {
        return false;
    }
    const std::optional<SourceMap> header = header_of(files, products.map);
    if (!header || header->program != products.program) {
        return false;
    }
    if (header->version < SourceMap::kProductsVersion) {
        return listed_by_first_version(*header, products.map, name);
    }
    return files.same_file(header->source, products.source) &&
           std::any_of(header->products.begin(), header->products.end(),
                       [&](const std::string& product) { return files.same_file(product, name); });
}

std::string first_foreign_file(const FileSystem& files, const ProductMap& products,
                               const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Only a file is replaced: a folder fails when it is written, and a
        // device or a pipe is written through.
        if (files.kind_of(name) == NameKind::kFile && !may_replace(files, products, name)) {
            return name;
        }
    }
    return "";
}

std::string foreign_file_refusal(const std::string& name, const std::string& source) {
    return name + " exists and was not written from " + source +
           ": name another output with -o, or replace it with --force";
}

void write_product_map(const FileSystem& files, const ProductMap& products, SourceMap map,
                       std::vector<std::string> written, TextFileWriter& writer) {
    map.version = map.has_own_numbers() ? SourceMap::kNumbersVersion : SourceMap::kProductsVersion;
    map.source = products.source;
    written.push_back(products.map);
    map.products = std::move(written);
    write_source_map(map.renamed([&](const std::string& name) {
        return name_in_map(files, name, products.map);
    }),
                     writer);
}

}  // namespace common
