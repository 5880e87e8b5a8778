#pragma once
// A text picture of the scene tree for a failing test to show what it saw: one line per object,
// indented by depth, with "(inactive)" for objects switched off and the text of its Text, if any.
//   RootCanvas
//     Content
//       StartGameUIView
//         ProgressText "Loading: Sounds"
#include <sstream>
#include <string>

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"

namespace TestSupport {

inline void DumpObject(const Platform::SceneObject& object, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
    if (!object.activeSelf()) out << " (inactive)";
    if (const auto* text = object.GetComponent<Platform::Text>()) out << " \"" << text->text << '"';
    out << '\n';
    for (const auto& child : object.Children())
        DumpObject(*child, depth + 1, out);
}

inline std::string DumpScene(const Platform::Scene& scene) {
    std::ostringstream out;
    for (const auto& root : scene.Roots())
        DumpObject(*root, 0, out);
    return out.str();
}

} // namespace TestSupport
