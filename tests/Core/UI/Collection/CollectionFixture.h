#pragma once
// The main screen against the local backend with a player who owns eleven elements of every rarity:
// helpers that open the collection and read what its list holds.
#include <algorithm>
#include <string>
#include <vector>

#include "Core/UI/Collection/CategoryItemView.h"
#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/StatCell.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "support/MainScreenFixture.h"

namespace TestSupport {

inline constexpr const char* SecondPlayerId = "collection-second-player";

class CollectionFixture : public MainScreenFixture {
protected:
    // Besides air, water, fire and earth. storm is the player's own discovery, metal the second
    // player's; the player owns no element of "Building".
    static inline const std::vector<std::string> Given = {"steam", "storm", "metal", "ice cream",
                                                          "robot", "life",  "dust"};

    void SetUp() override {
        MainScreenFixture::SetUp();
        ASSERT_EQ(game.backend->GiveElements(PlayerId, Given), Given);
        ASSERT_TRUE(game.backend->RecordInvention(PlayerId, "storm"));
        game.backend->SeedElements(SecondPlayerId, 0); // a player without a name
        ASSERT_TRUE(game.backend->RecordInvention(SecondPlayerId, "metal"));
        game.backend->ModifyPlayer(PlayerId, [](nlohmann::ordered_json& p) {
            p["user_stats"]["number_of_merges"] = 12;
            p["user_stats"]["number_of_elements"] = 11;
            p["user_stats"]["invented_elements"] = 1;
        });
    }

    CollectionPopup* Popup() { return game.Find<CollectionPopup>("RootCanvas/Popups/CollectionPopup"); }

    // Waits until the collection is set up and faded in.
    CollectionPopup& WaitForCollection() {
        EXPECT_TRUE(game.RunUntil([&] {
            CollectionPopup* popup = Popup();
            return popup && popup->IsSetUp() && popup->canvasGroup->alpha >= 1;
        }));
        return *Popup();
    }

    CollectionPopup& OpenCollection(ClassicModeUIView& view) {
        Tap(view.collectionButton->Object());
        return WaitForCollection();
    }

    // The names the list holds, in order (the whole list fits its first window here).
    static std::vector<std::string> Listed(CollectionPopup& popup) {
        CollectionDataProvider& provider = *popup.collectionDataProvider;
        std::vector<std::string> names;
        for (int i = 0; i < provider.ElementsCount(); ++i)
            if (const auto* data = provider.ElementCache().Find(i)) names.push_back(data->Item()->Name);
        return names;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    CollectionItemView* Row(CollectionPopup& popup, const std::string& name) {
        for (CollectionItemView* row : popup.collectionDataProvider->Rows())
            if (row->Object().activeInHierarchy() && row->ElementData() && row->ElementData()->Name == name)
                return row;
        return nullptr;
    }
    StatCell& Cell(CollectionPopup& popup, int index) {
        return *popup.StatCells().at(static_cast<std::size_t>(index));
    }
    CategoryItemView* Chip(CollectionPopup& popup, const std::string& name) {
        for (const auto& chip : popup.CategoryItemViews())
            if (chip && chip->CategoryName() == name) return chip.Get();
        return nullptr;
    }

    int Served(const std::string& path) {
        const auto paths = game.backend->ServedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }

    // Replaces the search field's text with typing.
    void TypeSearch(CollectionPopup& popup, const std::string& text) {
        Platform::InputField& field = *popup.searchInputField;
        if (!field.IsFocused()) Tap(field.Object());
        for (int i = 0; i < 64 && !field.GetText().empty(); ++i)
            game.input->Key(Platform::KeyCode::Backspace);
        if (!text.empty()) game.input->Type(text);
        game.Step();
    }
};

} // namespace TestSupport
