/*
 * Finds a column by reading the source again and repeating the line preparation on the raw line.
 * column gets the lines from lines_of, which keeps what it read for each file, and gives 0
 * wherever the two texts cannot be matched.
 */
#include "translator/source_columns.h"

#include "common/file_system_error.h"
#include "common/source_text_reader.h"
#include "translator/line_preparation.h"

namespace translator {

const SourceColumns::FileLines& SourceColumns::lines_of(int file) {
    const auto known = read_.find(file);
    if (known != read_.end()) {
        return known->second;
    }
    // The entry is made before the file is read, so a skipped or failed read is remembered as
    // empty and not tried again. The reference stays valid because a map does not move its
    // elements.
    FileLines& lines = read_[file];
    const std::string name = places_.location({file, 1}).file;
    if (name == "-") {
        return lines;  // standard input, read once already
    }
    try {
        common::SourceTextReader reader(files_.open(name));
        while (reader.has_line()) {
            std::string line = reader.read_line();
            const int number = reader.editor_line();
            // A lone LF inside the line starts another line for an editor.
            const bool whole =
                !reader.last_line_is_a_piece() && line.find('\n') == std::string::npos;
            lines[number] = whole ? std::optional<std::string>(std::move(line)) : std::nullopt;
        }
    } catch (const common::FileSystemError&) {
        lines.clear();  // changed or gone since: no columns
    }
    return lines;
}

int SourceColumns::column(common::SourceLine origin, std::string_view text, std::size_t offset) {
    if (origin.file < 0 || offset >= text.size()) {
        return 0;
    }
    const FileLines& lines = lines_of(origin.file);
    const auto found = lines.find(origin.line);
    if (found == lines.end() || !found->second) {
        return 0;
    }
    const std::string& raw = *found->second;
    // Equal text shows that nothing but the trimming and the tabs differs, so offsets carry over
    // one to one.
    if (prepare_line(raw, comments_).text != text) {
        return 0;
    }
    const std::size_t indent = raw.find_first_not_of(" \t");
    // With two blanks before "GOTO X", the X at offset 5 gives 2 + 5 + 1 = 8.
    return static_cast<int>(indent + offset) + 1;
}

}  // namespace translator
