/*
 * Carries the optional files beside the output through a run: the constructor stages them, write
 * fills them, and kept or drop ends their use. The two writer pointers also serve as flags, null
 * meaning that the file was not asked for. What write gathers goes into one record first, and both
 * files are made from that record, so a caller's record and the files agree.
 */
#include "translator/side_files.h"

#include <algorithm>

#include "common/dependency_rule.h"
#include "common/product_map.h"
#include "common/source_map.h"
#include "common/standard_streams.h"
#include "translator/line_map.h"

namespace translator {

SideFiles::SideFiles(const TranslationJob& job, common::RunFiles& run_files)
    : job_(job), run_files_(run_files) {
    if (!job.map_file.empty()) {
        map_ = &run_files.create(common::FileRole::kMap, job.map_file);
    }
    if (!job.dependencies_file.empty()) {
        rule_ = &run_files.create(common::FileRole::kDependencies, job.dependencies_file);
    }
}

void SideFiles::write(const PassOneLines& scratch, const common::SourcePlaces& places,
                      const std::vector<std::string>& files_read, const LineNumbering& numbering,
                      const CrunchLayout* layout, const JoinedColumns* columns) {
    for (const std::string& name : files_read) {
        // A name already gathered is skipped and the first place kept: a, b, a gives a, b.
        if (std::find(written_.files_read.begin(), written_.files_read.end(), name) ==
            written_.files_read.end()) {
            written_.files_read.push_back(name);
        }
    }
    // Must come before write_map, which reads the finished map to choose its version. With a
    // record but no map file, the map is built here and no file is written.
    if (wants_map()) {
        written_.map = line_map_of(scratch, places, job_.output, numbering, layout, columns);
    }
    if (map_ != nullptr) {
        write_map();
    }
    if (rule_ != nullptr) {
        write_rule();
    }
}

// Numbers of the lines' own need a map of version 3, which names its
// source and products as version 2 does; otherwise kirn's map is of
// version 1, as it always was.
void SideFiles::write_map() {
    if (!written_.map.has_own_numbers()) {
        common::write_source_map(written_.map, *map_);
        return;
    }
    common::write_product_map(run_files_.files(), {"kirn", job_.input, job_.map_file}, written_.map,
                              {job_.output}, *map_);
}

void SideFiles::write_rule() {
    common::write_dependency_rule(job_.output, written_.files_read, *rule_);
}

void SideFiles::kept() {
    map_ = nullptr;
    rule_ = nullptr;
    // The record is moved out, not copied, so kept has to be the last use of what write gathered.
    if (job_.record != nullptr) {
        *job_.record = std::move(written_);
    }
}

void SideFiles::drop() {
    map_ = nullptr;
    rule_ = nullptr;
    // Both roles are dropped, whether or not the job asked for them.
    run_files_.drop(common::FileRole::kMap, common::ExistingFile::kRemove);
    run_files_.drop(common::FileRole::kDependencies, common::ExistingFile::kRemove);
}

}  // namespace translator
