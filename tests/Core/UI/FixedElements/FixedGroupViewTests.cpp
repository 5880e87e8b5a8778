/*
 * Checks how a group tile fills its previews while pictures load at moments the test picks.
 * HeldIcons leaves each requested load pending, GroupTile builds the view from its template with
 * that service in the container, and Arrive completes one load and runs a frame so the waiting
 * pass can go on. The order of requests shows how far a pass has come.
 */
#include "Core/UI/FixedElements/FixedGroupView.h"

#include <gtest/gtest.h>

#include <map>

#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FlexElements/PanelFixture.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"
#include "support/UiTestScene.h"

using namespace Platform;

namespace {

// Every picture arrives when the test says so.
class HeldIcons final : public IElementIconService {
public:
    Task<std::shared_ptr<Sprite>> GetSprite(std::string) override { co_return nullptr; }
    Task<> SaveIcon(std::string, ImageData) override { co_return; }
    Task<std::optional<ImageData>> LoadFromServer(std::string) override { co_return std::nullopt; }
    Task<std::shared_ptr<Sprite>> GetOrLoadSpite(std::string name) override {
        // Noted before the picture arrives, so the list shows the loads that were started, in
        // order.
        requested.push_back(name);
        // The first access by name creates the source, so asking and completing meet at the same
        // one in either order.
        return held[name].GetTask();
    }
    std::shared_ptr<Sprite> GetDefaultIcon() override { return placeholder; }
    Task<std::shared_ptr<Sprite>> GetIcon(std::string, std::string) override { co_return nullptr; }

    std::shared_ptr<Sprite> placeholder = Sprite::Create(nullptr);
    std::map<std::string, CompletionSource<std::shared_ptr<Sprite>>> held;
    std::vector<std::string> requested;
};

struct GroupTile {
    TestSupport::UiTestScene scene;
    DiContainer container;
    std::shared_ptr<HeldIcons> icons = std::make_shared<HeldIcons>();
    FixedGroupView* view = nullptr;

    GroupTile() {
        auto catalogue = std::make_shared<TestSupport::OwnedCatalogue>();
        catalogue->owned = {"fire", "water", "earth", "air"};
        container.Bind<IElementService>().FromInstance(catalogue);
        container.Bind<IElementIconService>().FromInstance(icons);
        // Both services have to be bound by now, because the template is instantiated with this
        // container.
        view = InstantiateTemplate<FixedGroupView>(FixedGroupView::MakeTemplate(),
                                                   &scene.canvasObject.Transform(), container);
        scene.Frame();
    }
    std::shared_ptr<Sprite> Picture(int i) const { return view->groupPreview[i]->icon->sprite; }
    bool Shown(int i) const { return view->groupPreview[i]->Object().activeSelf(); }
    void Arrive(const std::string& name, std::shared_ptr<Sprite> sprite) {
        icons->held[name].TrySetResult(std::move(sprite));
        scene.Frame();
    }
};

} // namespace

// Up to four previews, filled one after another, a missing element keeping the placeholder; a newer
// pass owns the previews, so a picture of an older pass that arrives late is dropped.
TEST(FixedGroupViewTests, PreviewsFillInTurnAndALatePassIsDropped) {
    GroupTile tile;
    // Five names for four previews: the count shows 5 while "air" gets no preview. "gone" is not
    // among the owned names.
    tile.view->SetGroup(FixedGroup(3, "Mix", {"fire", "gone", "water", "earth", "air"}));
    EXPECT_EQ(tile.view->groupName->text, "Mix");
    EXPECT_EQ(tile.view->groupCount->text, "5");
    EXPECT_TRUE(tile.Shown(0));
    EXPECT_EQ(tile.Picture(0), tile.icons->placeholder);
    EXPECT_FALSE(tile.Shown(1)); // the next waits for the first picture
    EXPECT_EQ(tile.icons->requested, std::vector<std::string>{"fire"});

    const auto fire = Sprite::Create(nullptr);
    tile.Arrive("fire", fire);
    EXPECT_EQ(tile.Picture(0), fire);
    EXPECT_TRUE(tile.Shown(1));
    EXPECT_EQ(tile.Picture(1), tile.icons->placeholder); // not owned: no load
    EXPECT_TRUE(tile.Shown(2));
    EXPECT_EQ(tile.icons->requested, (std::vector<std::string>{"fire", "water"}));

    // A new pass while "water" is still loading.
    tile.view->SetGroup(FixedGroup(3, "Mix", {"earth"}));
    EXPECT_EQ(tile.view->groupCount->text, "1");
    // The test's sprites are all made from nullptr, so their identity is what tells them apart.
    const auto water = Sprite::Create(nullptr);
    tile.Arrive("water", water);
    EXPECT_NE(tile.Picture(2), water);
    // The new group has one element, so the previews the older pass had shown are hidden, and the
    // late picture must not bring them back.
    EXPECT_FALSE(tile.Shown(2));
    EXPECT_FALSE(tile.Shown(1));
    EXPECT_EQ(tile.Picture(0), tile.icons->placeholder);
    const auto earth = Sprite::Create(nullptr);
    tile.Arrive("earth", earth);
    EXPECT_EQ(tile.Picture(0), earth);
    // These are fire, water and the new pass's earth. Had the old pass gone on after water, its
    // fourth preview would have asked for earth too, making 4.
    EXPECT_EQ(tile.icons->requested.size(), 3u); // the old pass went no further

    // A name already in the group is refused and leaves the count alone, so "air" takes it from 1
    // to 2.
    EXPECT_FALSE(tile.view->AddElement("earth"));
    EXPECT_TRUE(tile.view->AddElement("air"));
    EXPECT_EQ(tile.view->groupCount->text, "2");
}
