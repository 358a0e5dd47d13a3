#pragma once

#include <string>
#include <vector>

#include "common/run_files.h"
#include "common/run_record.h"
#include "common/source_places.h"
#include "translator/crunching_sink.h"
#include "translator/joined_columns.h"
#include "translator/line_numbering.h"
#include "translator/pass_one_lines.h"
#include "translator/translation_job.h"

namespace translator {

// The map and the make rule that a job asks for beside its output, and
// the record of a caller: the files are staged from the start (one that
// cannot be created fails before any work), written after a clean pass
// two, kept with the output, and dropped with an old file of their name
// when the run fails, so that none describes an output this run did not
// write.
class SideFiles {
  public:
    // Throws FileSystemError when a file cannot be created.
    SideFiles(const TranslationJob& job, common::RunFiles& run_files);

    // A map is built for a map file or for a record; joined lines must then
    // keep the source line of every part.
    bool wants_map() const { return !job_.map_file.empty() || job_.record != nullptr; }

    // After a clean pass two. files_read: the input, then the include files
    // in the order they were read; numbering: what pass two numbered with;
    // layout: of a crunched program, or none; columns: where the parts of
    // joined lines start, or none.
    void write(const PassOneLines& scratch, const common::SourcePlaces& places,
               const std::vector<std::string>& files_read, const LineNumbering& numbering,
               const CrunchLayout* layout, const JoinedColumns* columns);
    // Once the run has kept them with the output: fills the record.
    void kept();
    // On a failed run.
    void drop();

  private:
    void write_rule();
    void write_map();

    const TranslationJob& job_;
    common::RunFiles& run_files_;
    common::TextFileWriter* map_ = nullptr;   // none when not asked for
    common::TextFileWriter* rule_ = nullptr;  // the same
    common::RunRecord written_;
};

}  // namespace translator
