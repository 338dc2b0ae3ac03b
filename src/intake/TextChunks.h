#pragma once
// How one chunk of a long game text goes into the text's entry. Texts travel
// in chunks of layout::kChunkLength characters; the chunks before the last
// may come in any order, the last comes last.
#include <cstdint>
#include <string>

namespace pellam {

// Puts chunk `chunk_no` of `chunk_count` (1 <= chunk_no <= chunk_count; any
// other number changes nothing) into `text`: a text shorter than the chunks
// before the last is first padded with spaces; the last chunk ends the text,
// any other overwrites its own place, padded with spaces.
void PutTextChunk(std::string& text, int32_t chunk_no, int32_t chunk_count, const std::string& chunk);

}  // namespace pellam
