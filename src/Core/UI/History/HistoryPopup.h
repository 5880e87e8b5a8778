#pragma once
// The combination history: the player's recent combinations, newest first, in a pooled list, with a
// field that filters by the result's name without regard to case (any text hides the rows without a
// result). Opening it plays the button click.
#include <any>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"

class HistoryDataProvider;
class SearchInputField;

class HistoryPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "History";
    static constexpr const char* Placeholder = "Search";

    // Set by the template.
    Platform::ObjectRef<HistoryDataProvider> collectionDataProvider;
    Platform::ObjectRef<SearchInputField> searchInputField;

    Platform::Task<> Open(std::any param = {}) override;

    static Platform::Template MakeTemplate();

protected:
    void Initialize() override;

private:
    void OnSearch(const std::string& text);
};
