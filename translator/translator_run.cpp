#include "translator/translator_run.h"

#include <unistd.h>

#include <iostream>

#include "common/file_identity.h"
#include "common/file_system_error.h"
#include "common/staged_output.h"
#include "common/text_file_writer.h"
#include "translator/label_table.h"
#include "translator/pass_one.h"
#include "translator/pass_two.h"

namespace translator {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitNotDone = 1;
constexpr int kExitFileSystem = 2;

// A clean pass one deletes its listing: up to this size it stays in memory
// and a clean run never writes it.
constexpr std::size_t kListingHeld = std::size_t{4} << 20;

std::string with_count(int count) {
    return " " + std::to_string(count);
}

}  // namespace

int TranslatorRun::run() {
    console_.print_line("KIRN   V1.1B");
    console_.print_line("");
    const RunNames names = hold_dialogue(console_);
    if (!names.input_present) {
        if (names.input_answer.empty()) {
            return kExitDone;
        }
        console_.print_line("CANNOT OPEN " + names.input);
        return kExitNotDone;
    }
    if (const std::string clash = refusal(names); !clash.empty()) {
        console_.print_line(clash);
        return kExitNotDone;
    }
    try {
        return translate(names);
    } catch (const common::FileSystemError& error) {
        remove_own_files();
        console_.flush();
        std::cerr << "kirn: " << error.file() << ": " << error.reason() << std::endl;
        return kExitFileSystem;
    }
}

std::string TranslatorRun::refusal(const RunNames& names) const {
    if (common::same_file(names.input, names.listing)) {
        return "CANNOT USE " + names.input + " AS INPUT: IT IS THE ERROR LISTING";
    }
    if (common::same_file(names.input, kScratchName)) {
        return "CANNOT USE " + names.input + " AS INPUT: IT IS THE SCRATCH FILE";
    }
    if (common::same_file(names.output, names.input)) {
        return "CANNOT USE " + names.output + " AS OUTPUT: IT IS AN INPUT FILE";
    }
    if (common::same_file(names.output, kScratchName)) {
        return "CANNOT USE " + names.output + " AS OUTPUT: IT IS THE SCRATCH FILE";
    }
    return "";
}

// Dialogue done: pass one, decide, pass two, summary.
int TranslatorRun::translate(const RunNames& names) {
    LabelTable labels(names.target_only_numbering);
    std::vector<std::string> included_files;
    {
        common::TextFileWriter scratch(common::create_file_sink(kScratchName));
        created_scratch_ = true;
        common::TextFileWriter listing(common::create_file_sink(names.listing), kListingHeld);
        created_listing_ = names.listing;
        PassOne pass_one(console_, scratch, listing, labels, errors_,
                         SourceFiles::file_system(names.listing, kScratchName), names.input);
        pass_one.run();
        included_files = pass_one.included_files();
        scratch.close();
        if (errors_.value() > 0) {
            listing.close();
        } else {
            listing.abandon();  // deleted below: its lines need not be written
        }
    }
    if (errors_.value() > 0) {
        created_listing_.clear();  // the listing stays: it shows the errors
        remove_own_files();
        console_.print_line(names.listing + " PRODUCED WITH " + with_count(errors_.value()) +
                            " ERROR(S).");
        return kExitNotDone;
    }
    ::unlink(created_listing_.c_str());  // a clean pass one needs no listing
    created_listing_.clear();
    for (const std::string& included : included_files) {
        if (common::same_file(names.output, included)) {
            remove_own_files();
            console_.print_line("CANNOT USE " + names.output + " AS OUTPUT: IT IS AN INPUT FILE");
            return kExitNotDone;
        }
    }

    common::StagedOutput output(names.output);
    PassTwo pass_two(console_, labels, errors_, names.target_only_numbering);
    pass_two.run(common::open_file_source(kScratchName), output.writer());
    if (errors_.value() > 0) {
        output.discard(true);
        remove_own_files();
        console_.print_line(names.output + " ABORTED WITH " + with_count(errors_.value()) +
                            " ERROR(S).");
        return kExitNotDone;
    }
    output.commit();
    remove_own_files();
    console_.print_line("<" + names.output + "> DONE!");
    return kExitDone;
}

void TranslatorRun::remove_own_files() {
    if (created_scratch_) {
        ::unlink(kScratchName);
        created_scratch_ = false;
    }
    if (!created_listing_.empty()) {
        ::unlink(created_listing_.c_str());
        created_listing_.clear();
    }
}

}  // namespace translator
