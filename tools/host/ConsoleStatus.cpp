#include "host/ConsoleStatus.h"

#include "pellam/Columns.h"

namespace pellam::host {

std::string FittedStatus(std::string_view utf8, std::size_t width) {
  std::string text(utf8);
  const std::size_t characters = cli::Width(text);
  if (characters <= width) return text + std::string(width - characters, ' ');
  const std::size_t keep = width - 3;
  std::size_t count = 0, end = 0;
  for (; end < text.size(); ++end) {
    const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts && count++ == keep) break;
  }
  return text.substr(0, end) + "...";
}

// Passes text on to a stream's own buffer, the status line cleared before it
// and drawn again after a line break that ends it.
class ConsoleStatus::Passing : public std::streambuf {
 public:
  Passing(ConsoleStatus& console, std::streambuf* sink) : console_(console), sink_(sink) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n <= 0) return 0;
    console_.Clear();
    const std::streamsize written = sink_->sputn(s, n);
    if (s[n - 1] == '\n') {
      sink_->pubsync();
      console_.Redraw();
    }
    return written;
  }
  int sync() override { return sink_->pubsync(); }

 private:
  ConsoleStatus& console_;
  std::streambuf* sink_;
};

ConsoleStatus::ConsoleStatus(std::ostream& output, std::ostream& status)
    : output_(output),
      status_(status),
      output_sink_(output.rdbuf()),
      status_sink_(status.rdbuf()),
      output_buffer_(std::make_unique<Passing>(*this, output_sink_)),
      status_buffer_(std::make_unique<Passing>(*this, status_sink_)) {
  output_.rdbuf(output_buffer_.get());
  status_.rdbuf(status_buffer_.get());
}

ConsoleStatus::~ConsoleStatus() {
  output_.rdbuf(output_sink_);
  status_.rdbuf(status_sink_);
}

void ConsoleStatus::Show(std::string_view line) {
  line_ = FittedStatus(line, kWidth);
  Draw("\r" + line_);
  shown_ = true;
}

void ConsoleStatus::End() {
  if (shown_) Draw("\n");
  shown_ = false;
  line_.clear();
}

void ConsoleStatus::Clear() {
  if (!shown_) return;
  Draw("\r" + std::string(kWidth, ' ') + "\r");
  shown_ = false;
}

void ConsoleStatus::Redraw() {
  if (shown_ || line_.empty()) return;
  Draw("\r" + line_);
  shown_ = true;
}

void ConsoleStatus::Draw(const std::string& text) {
  // The output's own text first, where both go to one console.
  output_sink_->pubsync();
  status_sink_->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  status_sink_->pubsync();
}

}  // namespace pellam::host
