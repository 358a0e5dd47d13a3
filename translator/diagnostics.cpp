#include "translator/diagnostics.h"

#include "common/decimal.h"
#include "translator/control_stack.h"

namespace translator {

Diagnostics::Diagnostics(common::Console& console, common::TextFileWriter* listing,
                         ErrorCount& errors, const ControlStack& stack,
                         const std::string& procedure_name)
    : console_(console),
      listing_(listing),
      errors_(errors),
      stack_(stack),
      procedure_name_(procedure_name) {}

void Diagnostics::missing(std::string_view item) {
    std::string text = "MISSING (";
    text += item;
    text += ')';
    report(text);
}

void Diagnostics::report(std::string_view text) {
    std::string line = "ERR# " + std::to_string(errors_.raise()) + " ";
    line += text;
    line += " PROC <" + procedure_name_ + "> AT " + std::to_string(stack_.current.line);
    console_.print_line(line);
    if (listing_ != nullptr) {
        listing_->write_line(line);
    }
}

void Diagnostics::list_line(int source_line_number, std::string_view raw_line) {
    if (listing_ != nullptr) {
        listing_->write_line({" ", common::DecimalText(source_line_number).view(), " ", raw_line});
    }
}

}  // namespace translator
