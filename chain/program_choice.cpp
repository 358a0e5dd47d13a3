/*
 * Decides which program a given file stands for and prepares the job that builds it.
 * program_job_of first resolves the command line to a source, choose_program then searches build
 * records for programs that read that source, and a second job is prepared when the choice is
 * another program. Records are searched in the starting folder and in the source's own folder.
 * With -m the search is skipped, and the claim that the program reads the file travels on as
 * must_read, to be checked with build_read after the build.
 */
#include "chain/program_choice.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "chain/build_record.h"
#include "chain/build_recorder.h"
#include "common/diagnostic_engine.h"
#include "common/file_system_error.h"
#include "common/fold_case.h"

namespace chain {
namespace {

namespace fs = std::filesystem;

bool is_never_a_program(const std::string& name) {
    // The extension is folded before it is compared with the lower-case literals, so DEFS.INC and
    // defs.inc are treated alike.
    const std::string extension = common::fold_case(fs::path(name).extension().string());
    return extension == ".ml" || extension == ".inc";
}

std::optional<BuildRecord> record_in(const common::FileSystem& files, const std::string& name) {
    try {
        return read_build_record(common::whole_file(files, name));
    } catch (const common::FileSystemError&) {
        // A record that cannot be read counts as absent, so one such file does not end the search
        // of its folder.
        return std::nullopt;
    }
}

// The programs whose records in the folders searched name the given file,
// each once, with the records that were found stale.
class UserSearch {
  public:
    UserSearch(const std::string& given, const common::FileSystem& files)
        : given_(given), files_(files) {}

    void search(const std::string& folder, const RecordFinder& records) {
        for (const std::string& record_file : records(folder)) {
            if (const std::optional<BuildRecord> record = record_in(files_, record_file)) {
                consider(folder, record_file, *record);
            }
        }
    }

    const std::vector<std::string>& users() const { return users_; }
    const std::string& stale_notes() const { return stale_notes_; }

  private:
    // Names inside a record are relative to the record's folder, so they are converted to names
    // from the starting folder before being compared with given_.
    bool reads_given(const std::string& folder, const BuildRecord& record) const {
        return std::any_of(record.read.begin(), record.read.end(), [&](const std::string& name) {
            return files_.same_file(seen_from_start(folder, name), given_);
        });
    }

    void consider(const std::string& folder, const std::string& record_file,
                  const BuildRecord& record) {
        const std::string program = seen_from_start(folder, record.program);
        // Three kinds of record are passed over without a note: one that does not name the given
        // file, the given file's own, and one for a program already listed. The last test asks
        // same_file instead of comparing text, because the two folder searches can name one
        // program differently.
        if (!reads_given(folder, record) || files_.same_file(program, given_) ||
            std::any_of(users_.begin(), users_.end(),
                        [&](const std::string& user) { return files_.same_file(user, program); })) {
            return;
        }
        if (!files_.present(program)) {
            stale(record_file, program + " is gone");
            return;
        }
        // Every build records itself beside its program, so a record there
        // that no longer names the file is newer than this one.
        const std::string beside = seen_from_start(
            folder_of(program), build_record_name(fs::path(program).filename().string()));
        if (!files_.same_file(beside, record_file)) {
            // A missing or unreadable record beside the program proves nothing, so the record in
            // hand then still counts. It is rejected when the one beside the program can be read
            // and does not name the given file.
            if (const std::optional<BuildRecord> latest = record_in(files_, beside);
                latest && !reads_given(folder_of(program), *latest)) {
                stale(record_file, "the last build of " + program + " did not read " + given_);
                return;
            }
        }
        users_.push_back(program);
    }

    void stale(const std::string& record_file, const std::string& why) {
        stale_notes_ += common::note_line({{record_file}, "stale, ignored: " + why});
    }

    // Both references are borrowed from the caller, so a search must not outlive the arguments it
    // was built from.
    const std::string& given_;
    const common::FileSystem& files_;
    std::vector<std::string> users_;
    std::string stale_notes_;
};

}  // namespace

std::vector<std::string> build_records_on_disk(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failure;
    // Errors are stored in failure instead of thrown. A folder that cannot be opened gives an
    // empty list, and an error part of the way through keeps the names collected so far.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, failure), end;
         !failure && entry != end; entry.increment(failure)) {
        const std::string file_name = entry->path().filename().string();
        if (is_build_record_name(file_name)) {
            names.push_back(folder.empty() ? file_name : (fs::path(folder) / file_name).string());
        }
    }
    // Directory order is unspecified; sorting makes the order in which records are considered, and
    // so the order of the stale notes, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

ProgramChoice choose_program(const std::string& given, const std::string& main,
                             const common::FileSystem& files, const RecordFinder& records) {
    ProgramChoice choice;
    if (!main.empty()) {
        choice.program = main;
        choice.must_read_given = true;
        return choice;
    }
    UserSearch search(given, files);
    search.search("", records);
    // Searching the same folder twice would add no users, but it would write each stale note a
    // second time.
    if (!same_folder(folder_of(given), "")) {
        search.search(folder_of(given), records);
    }
    std::vector<std::string> users = search.users();
    std::sort(users.begin(), users.end());
    // One user wins even over a given file that could be a program itself: a .P read by one other
    // program builds that program. With no users, a .P builds itself, while an .INC is refused and
    // the stale notes help explain why no record counted.
    if (users.size() == 1) {
        choice.program = users.front();
    } else if (users.size() > 1) {
        choice.refusal = given + " is read by " + std::to_string(users.size()) +
                         " programs: name the one to build with -m";
        for (const std::string& user : users) {
            choice.notes += common::note_line({{user}, "its last build read " + given});
        }
    } else if (is_never_a_program(given)) {
        choice.refusal = "no build that read " + given +
                         " is known: build the program that uses it once, or name it with -m";
        choice.notes = search.stale_notes();
    } else {
        choice.program = given;
    }
    return choice;
}

ProgramJob program_job_of(const MkbasOptions& options, const common::FileSystem& files,
                          const RecordFinder& records) {
    ProgramJob result;
    result.prepared = chain_job_of(options, files);
    if (!result.prepared.refusal.empty()) {
        return result;
    }
    // A copy, because result.prepared is replaced below while the given name is still needed for
    // the must_read check.
    const std::string given = result.prepared.job.source;
    const ProgramChoice choice = choose_program(given, options.main, files, records);
    if (!choice.refusal.empty()) {
        result.prepared.refusal = choice.refusal;
        result.notes = choice.notes;
        return result;
    }
    // This compares spelling only. The same file under another spelling goes on to a second job,
    // where same_file keeps must_read empty.
    if (choice.program == given) {
        return result;
    }
    // All other options stay as given, so -o, for example, applies to the chosen program. A
    // refusal of this second job remains in prepared for the caller to report.
    MkbasOptions for_program = options;
    for_program.source = choice.program;
    result.prepared = chain_job_of(for_program, files);
    if (choice.must_read_given && !files.same_file(result.prepared.job.source, given)) {
        result.must_read = given;
    }
    return result;
}

bool build_read(const std::vector<std::string>& files_read, const std::string& file,
                const common::FileSystem& files) {
    return std::any_of(files_read.begin(), files_read.end(),
                       [&](const std::string& read) { return files.same_file(read, file); });
}

}  // namespace chain
