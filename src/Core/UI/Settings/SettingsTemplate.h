#pragma once
// The layout the settings popup's pages share: labelled rows one under the other, with their
// controls lined up on the right.
#include <string>

#include "Platform/Math/Vector2.h"

namespace Platform {
class SceneObject;
}

class SettingsTemplate {
public:
    static constexpr float RowHeight = 120;
    static constexpr float RowSpacing = 24;
    static constexpr float OptionWidth = 160;

    // Row `index` of a page (from the top), its caption on the left; returns the row.
    static Platform::SceneObject& Row(Platform::SceneObject& page, std::string name, int index,
                                      const std::string& caption);
    // A control of `width` in a row, its right edge `right` from the row's right edge.
    static Platform::SceneObject& Control(Platform::SceneObject& row, std::string name, float right,
                                          float width);
    // A full-width button of the page at row `index`, in `face`.
    static Platform::SceneObject& WideButton(Platform::SceneObject& page, std::string name, int index,
                                             const std::string& caption, Platform::Color face);
};
