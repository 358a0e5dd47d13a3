#include "translator/kirn_dialogue.h"

#include "common/dialogue.h"

namespace translator {
namespace {

constexpr std::string_view kInputPrompt = "INPUT FILE [.P]:";
constexpr std::string_view kOutputPrompt = "OUTPUT FILE [.BAS]:";
constexpr std::string_view kInputExtension = ".P";
constexpr std::string_view kOutputExtension = ".BAS";
constexpr std::string_view kListingExtension = ".E";

}  // namespace

RunNames hold_dialogue(common::Console& console) {
    RunNames names;
    names.input_answer = console.ask(kInputPrompt);
    if (names.input_answer.empty()) {
        return names;
    }
    std::string answer = names.input_answer;
    if (answer.find('/') != std::string::npos) {
        names.target_only_numbering = true;
        answer.pop_back();
    }
    names.input = common::default_extension(answer, kInputExtension);
    if (!common::file_present(names.input)) {
        return names;
    }
    names.input_present = true;
    const std::string stem = common::stem_of(names.input);
    std::string output_answer = console.ask(kOutputPrompt);
    if (output_answer.empty()) {
        output_answer = stem;
    }
    names.output = common::default_extension(output_answer, kOutputExtension);
    names.listing = stem + std::string(kListingExtension);
    return names;
}

}  // namespace translator
