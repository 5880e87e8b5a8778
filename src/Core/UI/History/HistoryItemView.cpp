/*
 * Builds a history row once and refills it for each record it is given. Construct makes the
 * positions, the last of them kept for the result. Initialize then sets the background colour,
 * fills one input position per element, hides the spare ones, decides on the result tile and
 * writes the status word. Elements are looked up by name, and a name that finds none still takes
 * up a tile.
 */
#include "Core/UI/History/HistoryItemView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"

using namespace Platform;

namespace {

constexpr float StatusHeight = 48;

// Stored rows may carry any number; those outside the four statuses read as Error.
PreparationStatus Known(PreparationStatus status) {
    switch (status) {
    case PreparationStatus::Nothing:
    case PreparationStatus::Error:
    case PreparationStatus::Duplicate:
    case PreparationStatus::Successful:
        return status;
    }
    return PreparationStatus::Error;
}

} // namespace

void HistoryItemView::Construct(std::shared_ptr<IElementService> elementService,
                                std::shared_ptr<HistoryElementButton::Factory> historyElementButtonFactory) {
    _elementService = std::move(elementService);
    _historyElementButtonFactory = std::move(historyElementButtonFactory);
    // Without a factory or a container the row gets no positions, and Initialize then sets only
    // the colour and the status word.
    if (!_historyElementButtonFactory || !elementsContainer) return;
    for (int i = 0; i < MaxElements; ++i) {
        HistoryElementButton* button = _historyElementButtonFactory->Create(&elementsContainer->Transform());
        button->SetElement(nullptr);
        _historyElementButtons.emplace_back(button);
    }
}

std::string HistoryItemView::StatusName(PreparationStatus status) {
    switch (Known(status)) {
    case PreparationStatus::Nothing:
        return "Nothing";
    case PreparationStatus::Duplicate:
        return "Duplicate";
    case PreparationStatus::Successful:
        return "Successful";
    default:
        return "Error";
    }
}

void HistoryItemView::Initialize(const PooledData<HistoryRow>& data) {
    const HistoryRow& row = data.Item();
    // Normalised before use because the value indexes the four colours: a stored 9 becomes Error
    // instead of reading past the end of the array.
    const PreparationStatus status = Known(row.Status);
    if (auto* image = background.Get()) image->color = colors[static_cast<std::size_t>(status)];

    const auto n = static_cast<int>(row.Elements.size());
    const auto lookup = [this](const std::string& name) {
        return _elementService ? _elementService->GetElement(name) : nullptr;
    };
    // For a Successful row of two elements, position 0 shows the first with "+", position 1 shows
    // the second with "=", and positions 2 and 3 are switched off. The object is switched on
    // before it is filled, since an earlier record may have left it hidden.
    for (int i = 0; i < DisplayedElements && i < static_cast<int>(_historyElementButtons.size()); ++i) {
        HistoryElementButton* button = _historyElementButtons[static_cast<std::size_t>(i)].Get();
        if (!button) continue;
        if (i >= n) {
            button->Object().SetActive(false);
            continue;
        }
        button->Object().SetActive(true);
        button->SetElement(lookup(row.Elements[static_cast<std::size_t>(i)]));
        const bool last = i == n - 1;
        button->SetSign(!last                                  ? HistoryElementButtonSign::Plus
                        : status != PreparationStatus::Nothing ? HistoryElementButtonSign::Equals
                                                               : HistoryElementButtonSign::None);
    }
    // The result is at index 4, right after the inputs, and shows the element named by the row's
    // Text. SetSign(None) comes first, so a position hidden by an earlier record is active again
    // before its new tile is made.
    if (_historyElementButtons.size() > DisplayedElements)
        if (HistoryElementButton* result = _historyElementButtons[DisplayedElements].Get()) {
            if (status == PreparationStatus::Duplicate || status == PreparationStatus::Successful) {
                result->SetSign(HistoryElementButtonSign::None);
                result->SetElement(lookup(row.Text));
            } else {
                result->SetSign(HistoryElementButtonSign::Nothing);
            }
        }
    if (auto* text = statusText.Get()) text->text = StatusName(status);
}

Template HistoryItemView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "HistoryItemView");
        root.Transform().sizeDelta = RowSize;
        auto& view = root.AddComponent<HistoryItemView>();
        // The order must follow the values of PreparationStatus, which Initialize uses as the
        // index: Nothing, Error, Duplicate, Successful.
        view.colors = {Theme::HistoryNothing, Theme::Error, Theme::HistoryDuplicate,
                       Theme::HistorySuccessful};
        view.background = &TemplateKit::Rounded(TemplateKit::Stretched(root, "Background", 8), view.colors[0],
                                                Theme::Radius);

        auto& status = TemplateKit::Row(root, "Status", 12, StatusHeight, 32, 32);
        view.statusText =
            &TemplateKit::Label(status, {}, Theme::SmallSize + 6, Theme::Text, TextAnchor::MiddleRight);
        view.statusText->fontStyle = FontStyle::Bold;

        auto& elements = TemplateKit::Stretched(root, "Elements");
        // The top 12 + 48 = 60 is left to the status word, so a row 250 high gives the tiles 250 -
        // 16 - 60 = 174, enough for 150. Across, five tiles (750), four signs (150) and eight gaps
        // of 8 (64) take 964 of the 968 available at their minimum sizes, so a larger tile or gap
        // no longer fits.
        elements.Transform().SetOffsets({16, 16}, {-16, -(12 + StatusHeight)});
        auto& group = elements.AddComponent<HorizontalLayoutGroup>();
        group.spacing = 8;
        group.childAlignment = TextAnchor::MiddleCenter;
        group.childControlWidth = group.childControlHeight = true;
        group.childForceExpandWidth = group.childForceExpandHeight = false;
        view.elementsContainer = &group;

        // Comes after elementsContainer is set, because Construct makes the positions inside it
        // and would otherwise return without any.
        view.Construct(container.Resolve<IElementService>(),
                       container.Resolve<HistoryElementButton::Factory>());
        return &root;
    };
}
