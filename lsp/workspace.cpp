#include "lsp/workspace.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "lsp/overlay_file_system.h"

namespace lsp {

void Workspace::analyse(const DocumentStore& documents, const std::string& main, ChainRole kind,
                        common::StopRequest& stop) {
    Analysis analysis = analyse_source(documents, main, kind, folders_, dialect_, stop);
    Entry& entry = entries_[main];
    entry.analysis = std::move(analysis);
    const OverlayFileSystem files(documents);
    entry.index = SymbolIndex(files, main, kind, folders_, dialect_);
    if (entry.analysis.translated) {
        entry.last_map = entry.analysis.map;
    }
}

void Workspace::refresh(const DocumentStore& documents, const std::string& changed,
                        common::StopRequest& stop) {
    // A main source no longer open is no longer followed.
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        entry = documents.find(entry->first) == nullptr ? entries_.erase(entry) : std::next(entry);
    }
    const auto kind_of = [&](const std::string& path) {
        return chain_role_of(path, documents.find(path)->text.bytes());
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
        analyse(documents, main, kind_of(main), stop);
    }
    // An include file or library stands alone while no main source reads it.
    for (const std::string& path : documents.paths()) {
        const ChainRole kind = kind_of(path);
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
            analyse(documents, path, kind, stop);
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
