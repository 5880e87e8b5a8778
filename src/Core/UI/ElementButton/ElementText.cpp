/*
 * Writes a name or a rarity into a label, paints it and scrolls it when it does not fit its frame.
 * SetText puts the label back at position zero and starts FitOrScroll, which waits a frame,
 * measures the text, then either centres it or enters ScrollLoop. CancelScroll stops that loop
 * through _cancellationTokenSource, while _generation lets a newer text overrule a fit that is
 * still waiting.
 */
#include "Core/UI/ElementButton/ElementText.h"

#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Scheduler.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/Element.h"
#include "Service/Elements/ElementRarityExtensions.h"

using namespace Platform;

void ElementText::Construct(std::shared_ptr<IElementViewConfig> elementViewConfig) {
    _elementViewConfig = std::move(elementViewConfig);
    if (textComponent) textComponent->supportRichText = false;
}

void ElementText::SetElementName(const Element& element) {
    SetText(element.Name, element.Rarity);
}

void ElementText::SetElementRarity(const Element& element) {
    // Nothing here resets the flag, so later texts on the same label come out in upper case too.
    _upperCase = true;
    if (textComponent) textComponent->alignment = TextAnchor::MiddleCenter;
    SetText(ElementRarityExtensions::Name(element.Rarity), element.Rarity);
}

void ElementText::SetText(const std::string& text, ElementRarity rarity) {
    if (textComponent) {
        const std::string lower = TextInfo::ToLower(text);
        textComponent->text = _upperCase ? TextInfo::ToUpper(lower) : TextInfo::ToTitleCase(lower);
        textComponent->supportRichText = false;
    }
    SetColors(rarity);
    StartRunning();
}

void ElementText::SetColors(ElementRarity rarity) {
    if (!_elementViewConfig) return;
    if (backgroundText) backgroundText->color = _elementViewConfig->RarityOutlineColor(rarity);
    if (innerBackgroundText) innerBackgroundText->color = _elementViewConfig->RarityFillColor(rarity);
    if (textComponent) textComponent->color = _elementViewConfig->RarityTextColor(rarity);
}

void ElementText::TurnOffBackground() {
    if (backgroundText) backgroundText->SetEnabled(false);
    if (innerBackgroundText) innerBackgroundText->SetEnabled(false);
}

RectTransform* ElementText::Moving() const {
    return textComponent ? &textComponent->Transform() : nullptr;
}

void ElementText::CancelScroll() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    // IsScrolling tests this pointer, so it is dropped as well as cancelled.
    _cancellationTokenSource.reset();
}

void ElementText::StartRunning() {
    if (RectTransform* moving = Moving()) moving->anchoredPosition = {0, 0};
    // Two texts set in one frame start two fits; the first finds _generation moved on and ends
    // without measuring.
    Tasks().Start(FitOrScroll(++_generation), "element name fit");
}

Task<> ElementText::FitOrScroll(std::uint64_t generation) {
    // The text is measured once it has been laid out, a frame later.
    co_await NextFrame(Tasks().Token());
    if (_generation != generation) co_return;
    Text* text = textComponent.Get();
    RectTransform* moving = Moving();
    SceneObject* frame = parentRectTransform.Get();
    if (!text || !moving || !frame) co_return;
    const float textWidth = text->PreferredWidth();
    _parentWidth = frame->Transform().Size().x;
    CancelScroll();
    if (textWidth <= _parentWidth) {
        moving->anchoredPosition = {0, 0};
        text->alignment = TextAnchor::MiddleCenter;
        co_return;
    }
    // A text 300 wide in a frame of 200 gives 300 - 200 + 20 = 120, so the label turns back once x
    // reaches -120.
    _width = textWidth - _parentWidth + EndOvershoot;
    text->alignment = TextAnchor::MiddleLeft;
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    try {
        co_await ScrollLoop(_cancellationTokenSource->Token());
    } catch (const OperationCanceledException&) {
    }
}

Task<> ElementText::StartRunning(CancellationToken cancellationToken) {
    // Runs on the caller's token, so CancelScroll does not stop it and IsScrolling does not report
    // it. The distance is the _width of the last text that was too wide.
    return ScrollLoop(std::move(cancellationToken));
}

Task<> ElementText::ScrollLoop(CancellationToken token) {
    co_await Delay(StartPause, token);
    // Moves in fixed steps of game time, so the speed holds whatever the frame rate.
    double last = Scheduler::Current().FrameTime();
    double pending = FixedStep; // the first step moves at once
    while (!token.IsCancellationRequested() && Moving()) {
        bool reversed = false;
        // A frame of 0.05 s after the first move makes two steps, 3 units in all, and leaves 0.01
        // s for the next frame.
        while (pending >= FixedStep) {
            pending -= FixedStep;
            // Needs no null check: the outer loop has just tested Moving() and nothing is awaited
            // in between.
            RectTransform* moving = Moving();
            moving->anchoredPosition.x -= _speed * FixedStep;
            const float x = moving->anchoredPosition.x;
            // The label passes an end by one step (1.5 units) at most, and the first step back
            // brings it inside again, so it does not turn twice at the same end.
            if (x <= -_width || x > 0) {
                _speed = -_speed;
                reversed = true;
                break;
            }
        }
        if (reversed) {
            std::uniform_int_distribution<int> pause(EndPauseMin, EndPauseMax);
            co_await Delay(pause(_random) / 1000.0, token);
            // The clock is read again after the pause; otherwise the paused seconds would be made
            // up in one jump.
            last = Scheduler::Current().FrameTime();
            pending = FixedStep;
            continue;
        }
        co_await NextFrame(token);
        const double now = Scheduler::Current().FrameTime();
        pending += now - last;
        last = now;
    }
}

void ElementText::OnDestroy() {
    CancelScroll();
}
