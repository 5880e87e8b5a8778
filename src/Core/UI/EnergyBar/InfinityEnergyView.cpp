/*
 * Writes either the infinity sign or a countdown into one shared label, each call setting text,
 * font size and alignment together so that nothing of the previous look remains. Build wires the
 * label and leaves the object inactive; neither display method activates it, so showing it is up
 * to the caller.
 */
#include "Core/UI/EnergyBar/InfinityEnergyView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void InfinityEnergyView::SetInfinity() {
    // Set before the label check, so IsInfinity() reports true even when no label is attached.
    _isInfinity = true;
    Text* label = amountText.Get();
    if (!label) return;
    label->text = InfinitySign;
    label->fontSize = InfinityFontSize;
    label->alignment = TextAnchor::MiddleCenter;
}

void InfinityEnergyView::ShowTimeLeft(Ticks left) {
    Text* label = amountText.Get();
    if (!label) return;
    label->text = Format(left);
    label->fontSize = TimeFontSize;
    label->alignment = TextAnchor::MiddleCenter;
}

std::string InfinityEnergyView::Format(Ticks span) {
    return FormatCountdown(span);
}

InfinityEnergyView& InfinityEnergyView::Build(SceneObject& parent) {
    auto& root = TemplateKit::Stretched(parent, "InfinityEnergyView");
    auto& view = root.AddComponent<InfinityEnergyView>();
    auto& label =
        TemplateKit::Label(TemplateKit::Stretched(root, "AmountText"), "", TimeFontSize, Theme::Text);
    label.fontStyle = FontStyle::Bold;
    view.amountText = &label;
    root.SetActive(false);
    return view;
}
