/*
 * Asks for the file names through the shared dialogue and builds a TranslationJob from the
 * answers. take_slash writes the numbering straight into the result while the dialogue runs; the
 * names follow once it has returned.
 */
#include "translator/kirn_dialogue.h"

namespace translator {
namespace {

constexpr common::DialogueText kDialogue = {"KIRN   V1.1B", "INPUT FILE [.P]:", ".P",
                                            "OUTPUT FILE [.BAS]:", ".BAS"};
constexpr std::string_view kListingExtension = ".E";

}  // namespace

KirnAnswers hold_kirn_dialogue(common::Console& console, const common::FileSystem& files) {
    KirnAnswers result;
    const auto take_slash = [&result](const std::string& answer) {
        if (answer.find('/') == std::string::npos) {
            return answer;
        }
        result.job.numbering = Numbering::kTargetsOnly;
        // "GAME/" gives "GAME". A slash was found, so the answer is not empty and size() - 1
        // cannot wrap.
        return answer.substr(0, answer.size() - 1);
    };
    result.answers = common::hold_dialogue(console, files, kDialogue, take_slash);
    result.job.input = result.answers.input;
    result.job.output = result.answers.output;
    result.job.listing = common::stem_of(result.answers.input) + std::string(kListingExtension);
    return result;
}

}  // namespace translator
