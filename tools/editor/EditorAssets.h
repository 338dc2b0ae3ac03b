#pragma once
// The editor page's files, embedded by the build (EmbedAssets.cmake) from
// page.html, editor.css and editor.js.
#include <string_view>

namespace pellam::editor {

std::string_view PageTemplate();
std::string_view EditorStyle();
std::string_view EditorScript();

}  // namespace pellam::editor
