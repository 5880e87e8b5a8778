/*
 * Shows the history as a scrolling list with a search field above it. The template builds the
 * field, the list and the data provider and ties them to the popup. Initialize starts a first
 * search without a filter and listens to the field, and each change of its text starts a new
 * search over the rows' text. The popup holds no rows itself: they reach the list through the
 * provider.
 */
#include "Core/UI/History/HistoryPopup.h"

#include "Core/PooledScroll/ListScrollBehaviour.h"
#include "Core/UI/History/HistoryDataProvider.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Service/History/IHistoryService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

namespace {

constexpr Vector2 PanelSize{1040, 1640};
constexpr float FieldTop = 150;
constexpr float FieldHeight = 110;
// 150 + 110 + 32 = 292, so the list starts 32 below the search field and moves along when the
// field does.
constexpr float ListTop = FieldTop + FieldHeight + 32;
constexpr float ListInset = 20;
constexpr float RowSpacing = 16;

} // namespace

void HistoryPopup::Initialize() {
    BasePopup::Initialize();
    if (auto* provider = collectionDataProvider.Get()) provider->LaunchSearch({});
    if (auto* field = searchInputField.Get())
        listeners.push_back(
            field->onValueChanged.AddListener([this](const std::string& text) { OnSearch(text); }));
}

void HistoryPopup::OnSearch(const std::string& text) {
    auto* provider = collectionDataProvider.Get();
    if (!provider) return;
    // Any text hides the rows without a result, whose Text is empty.
    std::string lower = TextInfo::ToLower(text);
    // The text is lowered once and moved into the filter, which must own it because the provider
    // may apply the filter after this call has returned. Typing "WATER" therefore searches for
    // "water".
    provider->LaunchSearch([lower = std::move(lower)](const HistoryRow& row) {
        return TextInfo::ContainsLowered(row.Text, lower);
    });
}

Task<> HistoryPopup::Open(std::any param) {
    // The click is played before the base class opens the popup; without a sound service the popup
    // opens silently.
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
    return BasePopup::Open(std::move(param));
}

Template HistoryPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "HistoryPopup");
        auto& popup = root.AddComponent<HistoryPopup>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        auto& field =
            TemplateKit::Row(panel, "SearchInputField", FieldTop, FieldHeight, Theme::Margin, Theme::Margin);
        popup.searchInputField = &TemplateKit::MakeInputField<SearchInputField>(field, Placeholder);

        auto& scroll = TemplateKit::Stretched(panel, "Scroll");
        // The side insets leave 1040 - 2 x 20 = 1000, exactly the width of a row, so the panel
        // width, the inset and RowSize have to change together.
        scroll.Transform().SetOffsets({ListInset, ListInset}, {-ListInset, -ListTop});
        TemplateKit::Fill(scroll, Theme::Clear, true);
        const auto rows = TemplateKit::MakeVerticalList(scroll, RowSpacing);
        rows.group.childAlignment = TextAnchor::UpperCenter;
        auto& list = scroll.AddComponent<ListScrollBehaviour>();
        list.SetScrollRect(&rows.scrollRect);
        list.SetContentGroup(&rows.group);
        // The list is given the same constant that the row template sizes itself with, so the size
        // it works with matches the rows it shows.
        list.SetObjectSize(HistoryItemView::RowSize);
        auto& provider = scroll.AddComponent<HistoryDataProvider>();
        // The provider gets its list and its service here, before the popup's Initialize launches
        // the first search through it.
        provider.collectionScroll = &list;
        provider.Construct(container.Resolve<IHistoryService>(),
                           container.Resolve<HistoryItemView::Factory>());
        popup.collectionDataProvider = &provider;

        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
