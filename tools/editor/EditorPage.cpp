#include "editor/EditorPage.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "editor/EditorAssets.h"
#include "pellam/Cp1252Text.h"

namespace pellam::editor {
namespace {

// JSON that can stand inside a <script> element: no "</script>", no "<!--",
// and no U+FFFE or U+FFFF, which a page must not hold. The characters are
// escaped where they can occur, inside strings.
std::string ScriptSafeJson(const nlohmann::json& value) {
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
        (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      out += text[i + 2] == '\xBE' ? "\\ufffe" : "\\uffff";
      i += 2;
      continue;
    }
    switch (c) {
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default: out += c;
    }
  }
  return out;
}

nlohmann::json TreeData(const PageInput& input, const drawing::Placement& place) {
  nlohmann::json edges = nlohmann::json::array();
  for (const drawing::MapEdge& e : input.map.edges) edges.push_back({e.from.x, e.from.y, e.to.x, e.to.y});
  nlohmann::json colours = nlohmann::json::array();
  for (int32_t i = 0; i < drawing::PieceColourCount(); ++i) colours.push_back(drawing::PieceColour(i));
  return {
      {"file", cli::AsUtf8Text(input.file_name)},
      {"slots", input.slots},
      {"edges", edges},
      {"colours", colours},
      {"frame",
       {{"min_x", place.min_x},
        {"min_y", place.min_y},
        {"scale", place.scale},
        {"left", place.left},
        {"top", place.top}}},
  };
}

}  // namespace

std::string EditorPage(const PageInput& input) {
  drawing::Map map = input.map;
  // Set before drawing, so that zero-length edges are drawn too and every index in the data has
  // its element.
  map.editable = true;
  const std::string title = drawing::EscapeMarkup(map.title);
  const std::string svg = drawing::DrawSvg(map);
  const std::string data = ScriptSafeJson(TreeData(input, drawing::PlaceMap(map)));

  // The template's {{name}} marks, filled in one pass: what goes in is never
  // searched for marks itself.
  const std::string_view page = PageTemplate();
  std::string out;
  out.reserve(page.size() + svg.size() + data.size() + EditorScript().size() + EditorStyle().size());
  std::size_t at = 0;
  while (at < page.size()) {
    const std::size_t open = page.find("{{", at);
    // With no opening mark, or one that is never closed, close becomes npos and the rest of the
    // template is copied as it stands.
    const std::size_t close = open == std::string_view::npos ? open : page.find("}}", open);
    if (close == std::string_view::npos) {
      out += page.substr(at);
      break;
    }
    out += page.substr(at, open - at);
    const std::string_view name = page.substr(open + 2, close - open - 2);
    if (name == "title") {
      out += title;
    } else if (name == "style") {
      out += EditorStyle();
    } else if (name == "svg") {
      out += svg;
    } else if (name == "data") {
      out += data;
    } else if (name == "script") {
      out += EditorScript();
    } else {
      // An unknown name stays in the page, braces included.
      out += page.substr(open, close + 2 - open);
    }
    at = close + 2;
  }
  return out;
}

}  // namespace pellam::editor
