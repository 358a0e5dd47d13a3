#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace common {

// Standard error for a run whose diagnostics go to a file or a pipe: one
// write per block instead of one per line, which a run with thousands of
// warnings paid for in system time. Text of the stream "before" (standard
// output) that is still waiting was written first, so it goes out first;
// tie that stream to this one, and whatever it writes sends the waiting
// diagnostics before it. The two then keep their order on a shared
// destination, as unbuffered standard error tied to standard output did.
class BufferedErrorStream {
  public:
    explicit BufferedErrorStream(std::ostream& before);
    ~BufferedErrorStream();
    BufferedErrorStream(const BufferedErrorStream&) = delete;
    BufferedErrorStream& operator=(const BufferedErrorStream&) = delete;

    std::ostream& stream() { return stream_; }
    void flush() { stream_.flush(); }

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(std::streambuf* before);

      protected:
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        bool write_out();
        std::streambuf* before_;
        std::array<char, 1 << 14> bytes_;
    };

    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace common
