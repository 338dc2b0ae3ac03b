#include "intake/TextChunks.h"

#include <cstddef>

#include "intake/RecordLayouts.h"

namespace pellam {

void PutTextChunk(std::string& text, int32_t chunk_no, int32_t chunk_count, const std::string& chunk) {
  if (chunk_no < 1 || chunk_no > chunk_count) return;
  constexpr auto kChunkLength = static_cast<std::size_t>(layout::kChunkLength);
  const std::size_t before = static_cast<std::size_t>(chunk_no - 1) * kChunkLength;
  const std::size_t needed = static_cast<std::size_t>(chunk_count - 1) * kChunkLength;
  if (text.size() < needed) text.resize(needed + 1, ' ');
  if (chunk_no == chunk_count) {
    text = text.substr(0, before) + chunk;
  } else {
    // chunk_no < chunk_count, so the text is at least chunk_no chunks long here.
    for (std::size_t i = 0; i < kChunkLength; ++i) text[before + i] = i < chunk.size() ? chunk[i] : ' ';
  }
}

}  // namespace pellam
