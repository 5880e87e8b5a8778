#pragma once
// A history row as the player reads it: the shown tiles' names with the signs between them.
#include <string>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/History/HistoryItemView.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"

namespace TestSupport {

inline std::string RowLine(const HistoryItemView& view) {
    std::string line;
    for (const auto& button : view.Buttons()) {
        if (!button || !button->Object().activeSelf()) continue;
        if (auto* tile = button->Tile(); tile && tile->Object().activeSelf())
            line += (line.empty() ? "" : " ") + tile->elementText->textComponent->text;
        if (button->signText->Object().activeSelf()) line += " " + button->signText->text;
    }
    return line;
}

} // namespace TestSupport
