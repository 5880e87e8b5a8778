/*
 * Joins the labels in the order of parts, with no separator added, so spaces and commas must come
 * from the parts themselves.
 */
#include "Core/UI/CommonUI/JoinedText.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void JoinedText::Construct() {
    for (const auto& part : parts)
        if (Text* text = part.Get()) text->SetEnabled(false);
}

void JoinedText::Refresh() {
    Text* shown = target.Get();
    if (!shown) return;
    std::string joined;
    for (const auto& part : parts)
        if (const Text* text = part.Get(); text && text->Object().activeSelf()) joined += text->text;
    // Writes only on a difference, as this runs every frame.
    if (shown->text != joined) shown->text = std::move(joined);
}

void JoinedText::Update(float) {
    Refresh();
}
