#include "lsp/editor_text.h"

#include "lsp/text_lines.h"

namespace lsp {

// Line ends and byte 26 are ASCII, and no byte of a longer UTF-8 sequence
// is, so the editor's lines are the lines of the bytes, one for one.
EditorText::EditorText(std::string_view utf8) : bytes_(LineColumns::of_editor_text(utf8).bytes()) {
    const TextLines lines(utf8);
    for (std::size_t n = 0; n < lines.count(); ++n) {
        lines_.push_back(LineColumns::of_editor_text(lines.line(n)));
    }
}

}  // namespace lsp
