#include "lsp/workspace.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "chain/program_choice.h"
#include "lsp/file_uri.h"
#include "lsp/overlay_file_system.h"

namespace lsp {

void Workspace::analyse(const DocumentStore& documents, const std::string& main, ChainRole kind,
                        common::StopRequest& stop) {
    Analysis analysis = analyse_source(documents, main, kind, folders_, numbers_, dialect_, stop);
    Entry& entry = entries_[main];
    entry.role = kind;
    entry.analysis = std::move(analysis);
    const OverlayFileSystem files(documents);
    entry.index = SymbolIndex(files, main, kind, folders_, dialect_);
    if (entry.analysis.translated) {
        entry.last_map = entry.analysis.map;
    }
}

bool Workspace::read_by_another(const std::string& file) const {
    const auto own = entries_.find(file);
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        // Of two sources that read each other, neither gives way.
        const bool read_back = own != entries_.end() && own->second.index.reads(entry.first);
        return entry.first != file && is_main_source(entry.second.role) &&
               entry.second.index.reads(file) && !read_back;
    });
}

void Workspace::settle(const DocumentStore& documents, const std::string& path,
                       common::StopRequest& stop) {
    if (entries_.count(path) != 0) {
        return;
    }
    // Translated alone, a file that a program reads gets the wrong BASIC
    // lines and misses the labels the program defines: the program is
    // analysed instead, as mkbas builds it for that file.
    const OverlayFileSystem files(documents);
    const chain::ProgramChoice choice =
        chain::choose_program(path, "", files, chain::build_records_on_disk);
    const std::string program = choice.program.empty() ? "" : absolute_path(choice.program);
    if (!program.empty() && program != path) {
        programs_of_files_[path] = program;
        const bool new_entry = entries_.count(program) == 0;
        if (new_entry) {
            analyse(documents, program, chain_role_of(program, files.bytes(program)), stop);
        }
        if (entries_.at(program).index.reads(path)) {
            return;
        }
        // The program no longer reads it: it stands alone after all.
        programs_of_files_.erase(path);
        if (new_entry) {
            entries_.erase(program);
        }
    }
    analyse(documents, path, chain_role_of(path, documents.find(path)->text.bytes()), stop);
}

void Workspace::refresh(const DocumentStore& documents, const std::string& changed,
                        common::StopRequest& stop) {
    // A main source no longer open is no longer followed, nor a program
    // found for a file no longer open.
    for (auto file = programs_of_files_.begin(); file != programs_of_files_.end();) {
        file = documents.find(file->first) == nullptr ? programs_of_files_.erase(file)
                                                      : std::next(file);
    }
    const auto followed = [&](const std::string& main) {
        return documents.find(main) != nullptr ||
               std::any_of(programs_of_files_.begin(), programs_of_files_.end(),
                           [&](const auto& file) { return file.second == main; });
    };
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        entry = followed(entry->first) ? std::next(entry) : entries_.erase(entry);
    }
    // A document newly opened has no entry yet: it is settled below.
    std::set<std::string> analysed;
    for (const auto& [main, entry] : entries_) {
        if (main == changed || entry.index.reads(changed)) {
            analysed.insert(main);
        }
    }
    for (const std::string& main : analysed) {
        analyse(documents, main, entries_.at(main).role, stop);
    }
    // A file that a main source reads is seen through it; any other open
    // file goes through the program it belongs to, or stands alone.
    // Main sources first, so that the files they read are known.
    for (const bool main_sources : {true, false}) {
        for (const std::string& path : documents.paths()) {
            if (read_by_another(path)) {
                entries_.erase(path);
            } else if (!main_sources ||
                       is_main_source(chain_role_of(path, documents.find(path)->text.bytes()))) {
                settle(documents, path, stop);
            }
        }
    }
}

// The pointers lead into the map, so none may be used after a refresh() that erases its entry.
std::vector<const Workspace::Entry*> Workspace::entries_reading(const std::string& file) const {
    std::vector<const Entry*> reading;
    if (const auto own = entries_.find(file); own != entries_.end()) {
        reading.push_back(&own->second);
    }
    for (const auto& [main, entry] : entries_) {
        if (main != file && entry.index.reads(file)) {
            reading.push_back(&entry);
        }
    }
    return reading;
}

std::map<std::string, std::vector<common::Diagnostic>> Workspace::diagnostics() const {
    std::map<std::string, std::vector<common::Diagnostic>> all;
    // Two main sources that read one include see its errors alike: each is
    // kept once, found by its place and text.
    std::map<std::string, std::unordered_set<std::string>> seen;
    for (const auto& [main, entry] : entries_) {
        for (const auto& [file, diagnostics] : entry.analysis.diagnostics) {
            std::vector<common::Diagnostic>& list = all[file];
            std::unordered_set<std::string>& known = seen[file];
            for (const common::Diagnostic& diagnostic : diagnostics) {
                std::string key = std::to_string(diagnostic.where.line) + ':' +
                                  std::to_string(diagnostic.where.column) + ':' + diagnostic.text;
                if (known.insert(std::move(key)).second) {
                    list.push_back(diagnostic);
                }
            }
        }
    }
    return all;
}

}  // namespace lsp
