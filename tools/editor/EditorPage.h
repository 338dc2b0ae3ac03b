#pragma once
// The path editor: one HTML page that needs nothing but a browser (it holds
// its style, script and data, and fetches nothing). It shows the map of a
// path tree as the SVG drawing makes it, with pan and zoom, the coordinates
// under the pointer and layers to switch, and edits the tree: move and
// delete points and edges, add edges, join pieces. Its export is the path
// file of the edited tree, in the text the bot's writer gives.
#include <cstdint>
#include <string>

#include "drawing/MapDrawing.h"

namespace pellam::editor {

struct PageInput {
  drawing::Map map;       // its edges are the tree, in slot order
  std::string file_name;  // the name the exported path file is saved under
  int32_t slots = 0;      // the edges a path file holds
};

std::string EditorPage(const PageInput& input);

}  // namespace pellam::editor
