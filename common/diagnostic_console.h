#pragma once

#include "common/console.h"
#include "common/diagnostic.h"
#include "common/text_file_writer.h"

namespace common {

// The dialogue's consumer: writes each record's console line on the console
// and, where there is one, in the error listing, as the dialogue always
// showed its errors. Records without a console line pass it by.
class DiagnosticConsole : public DiagnosticConsumer {
  public:
    explicit DiagnosticConsole(Console& console, TextFileWriter* listing = nullptr)
        : console_(console), listing_(listing) {}
    void consume(const Diagnostic& diagnostic) override;

  private:
    Console& console_;
    TextFileWriter* listing_;
};

}  // namespace common
