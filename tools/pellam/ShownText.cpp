#include "pellam/ShownText.h"

#include "pellam/Cp1252Text.h"

namespace pellam::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string ShownText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t length = StrictUtf8At(bytes, i, &cp);
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (length == 0 || (length == 1 && ((byte < 0x20 && byte != '\t') || byte == 0x7F))) {
      AppendEscape(out, byte);
      ++i;
      continue;
    }
    if (cp >= 0x80 && cp <= 0x9F) {
      out += "\\u00";
      out += kHex[cp >> 4];
      out += kHex[cp & 0xF];
    } else if (cp == 0xFFFE || cp == 0xFFFF) {
      out += cp == 0xFFFE ? "\\ufffe" : "\\uffff";
    } else {
      out.append(bytes.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string ShownLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    out += ShownText(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

ShownLinesBuffer::~ShownLinesBuffer() {
  if (!line_.empty()) {
    const std::string shown = ShownText(line_);
    sink_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
  }
  sink_->pubsync();
}

void ShownLinesBuffer::EndLine() {
  const std::string shown = ShownText(line_) + "\n";
  sink_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
  line_.clear();
}

ShownLinesBuffer::int_type ShownLinesBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::to_char_type(c) == '\n') {
    EndLine();
  } else {
    line_ += traits_type::to_char_type(c);
  }
  return c;
}

std::streamsize ShownLinesBuffer::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
  return n;
}

int ShownLinesBuffer::sync() { return sink_->pubsync(); }

}  // namespace pellam::cli
