#include "lsp/workspace.h"

#include <algorithm>
#include <set>

#include "lsp/overlay_file_system.h"

namespace lsp {

void Workspace::analyse(const DocumentStore& documents, const std::string& main, SourceKind kind) {
    Entry& entry = entries_[main];
    entry.analysis = analyse_source(documents, main, kind, folders_);
    const OverlayFileSystem files(documents);
    entry.index = SymbolIndex(files, main, kind, folders_, dialect_);
    if (entry.analysis.translated) {
        entry.last_map = entry.analysis.map;
    }
}

void Workspace::refresh(const DocumentStore& documents, const std::string& changed) {
    // A main source no longer open is no longer followed.
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        entry = documents.find(entry->first) == nullptr ? entries_.erase(entry) : std::next(entry);
    }
    const auto kind_of = [&](const std::string& path) {
        return source_kind_of(path, documents.find(path)->text.bytes());
    };
    std::set<std::string> analysed;
    if (documents.find(changed) != nullptr && is_main_source(kind_of(changed))) {
        analysed.insert(changed);
    }
    for (const auto& [main, entry] : entries_) {
        if (main == changed || entry.index.reads(changed)) {
            analysed.insert(main);
        }
    }
    for (const std::string& main : analysed) {
        analyse(documents, main, kind_of(main));
    }
    // An include file or library stands alone while no main source reads it.
    for (const std::string& path : documents.paths()) {
        const SourceKind kind = kind_of(path);
        if (is_main_source(kind)) {
            continue;
        }
        const bool read = std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
            return entry.first != path && is_main_source(kind_of(entry.first)) &&
                   entry.second.index.reads(path);
        });
        if (read) {
            entries_.erase(path);
        } else if (entries_.count(path) == 0) {
            analyse(documents, path, kind);
        }
    }
}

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

std::map<std::string, std::vector<RunDiagnostic>> Workspace::diagnostics() const {
    std::map<std::string, std::vector<RunDiagnostic>> all;
    for (const auto& [main, entry] : entries_) {
        for (const auto& [file, diagnostics] : entry.analysis.diagnostics) {
            std::vector<RunDiagnostic>& list = all[file];
            for (const RunDiagnostic& diagnostic : diagnostics) {
                // Two main sources that read one include see its errors alike.
                const bool known = std::any_of(list.begin(), list.end(), [&](const auto& other) {
                    return other.where.line == diagnostic.where.line &&
                           other.where.column == diagnostic.where.column &&
                           other.text == diagnostic.text;
                });
                if (!known) {
                    list.push_back(diagnostic);
                }
            }
        }
    }
    return all;
}

}  // namespace lsp
