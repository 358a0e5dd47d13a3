/*
 * Holds the opening dialogue of a run: banner, input name, then output name. hold_dialogue returns
 * early on an empty answer or an absent input, leaving the later fields unset; input_present tells
 * whether it got through, and unanswered() turns an early end into a summary.
 */
#include "common/dialogue.h"

#include <sys/stat.h>

namespace common {

std::string default_extension(std::string name, std::string_view extension) {
    // A separator anywhere in the name counts, even in a folder part.
    if (name.find(kExtensionSeparator) == std::string::npos) {
        name += extension;
    }
    return name;
}

std::string stem_of(std::string_view name) {
    // Cuts at the first separator, so a name with two loses both endings; without one the whole
    // name is kept.
    return std::string(name.substr(0, name.find(kExtensionSeparator)));
}

bool file_present(const std::string& name) {
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0) {
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        return true;
    }
    // An empty regular file counts as absent, while a folder is present whatever its size.
    return info.st_size > 0;
}

RunSummary DialogueAnswers::unanswered() const {
    if (input_answer.empty()) {
        return RunSummary::nothing_to_do();
    }
    return RunSummary::refused("CANNOT OPEN " + input);
}

DialogueAnswers hold_dialogue(Console& console, const FileSystem& files, const DialogueText& text,
                              const AnswerOptions& take_options) {
    console.print_line(text.banner);
    console.print_line("");
    DialogueAnswers answers;
    answers.input_answer = console.ask(text.input_prompt);
    if (answers.input_answer.empty()) {
        return answers;
    }
    const std::string answer =
        take_options ? take_options(answers.input_answer) : answers.input_answer;
    answers.input = default_extension(answer, text.input_extension);
    if (!files.present(answers.input)) {
        return answers;
    }
    answers.input_present = true;
    std::string output_answer = console.ask(text.output_prompt);
    // The stem comes from the completed input name, and the output extension is added below.
    if (output_answer.empty()) {
        output_answer = stem_of(answers.input);
    }
    answers.output = default_extension(output_answer, text.output_extension);
    return answers;
}

}  // namespace common
