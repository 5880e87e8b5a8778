/*
 * Builds a live panel on top of real last-used storage, with doubles standing in for the element
 * catalogue and the sound service. The constructor fills the catalogue and the last-used list,
 * binds the services into one container, hands the pool its tile factory and then builds and
 * initialises the panel, so that order has to hold. The catalogue decides which names resolve to
 * an element, and the last-used service is built over it. A test then steps frames by hand,
 * changes pages or presses tiles, and reads the result back as names in sibling order.
 */
#pragma once
// The recently-used panel on a manual clock: the real panel, pages, tiles, pool, last-used list and
// tile tooltips over a catalogue of plainly named owned elements.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/FlexElements/FlexElementsBindings.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/UITooltips/UITooltipBindings.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/Toggle.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/LastUsingElementsService.h"
#include "support/FakeSoundService.h"
#include "support/TempDir.h"
#include "support/UiTestScene.h"

namespace TestSupport {

// Owns the names in `owned`; random picks are the first owned names, in order.
class OwnedCatalogue : public IElementService {
public:
    std::vector<std::string> owned;

    // Each hit builds a new Element, so two lookups of one name give different pointers: compare
    // by Name. An empty optional or a name missing from `owned` gives null, and edits to `owned`
    // take effect on the next call.
    std::shared_ptr<Element> GetElement(const std::optional<std::string>& name) override {
        if (!name || std::find(owned.begin(), owned.end(), *name) == owned.end()) return nullptr;
        auto element = std::make_shared<Element>();
        element->Name = *name;
        return element;
    }
    // Yields the smaller of `count` and the number owned: with three names and a count of 5 it
    // returns three. A zero or negative count gives an empty list. The names come from `owned`
    // itself, so no entry is null.
    std::vector<std::shared_ptr<Element>> GetRandomElements(int count) override {
        std::vector<std::shared_ptr<Element>> picked;
        for (int i = 0; i < count && i < static_cast<int>(owned.size()); ++i)
            picked.push_back(GetElement(owned[static_cast<std::size_t>(i)]));
        return picked;
    }
    std::shared_ptr<Element> AddElement(const ElementDto&) override { return nullptr; }
    // Nothing is stored here, so GetFixedElements keeps answering ten empty slots whatever a test
    // sets.
    void SetFixedElement(std::optional<std::string>, int) override {}
    std::array<std::optional<std::string>, 10> GetFixedElements() const override { return {}; }
    int GetIndexByName(const std::string&) const override { return -1; }
    void ClearElementCache() override {}
    Platform::DateTime GetLastUpdate() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetElements(int, int, const Predicate&) override { return {}; }
    // Counts the owned names whatever the predicate says.
    int GetElementsCount(const Predicate&) override { return static_cast<int>(owned.size()); }
};

struct PanelFixture : UiTestScene {
    Platform::TweenManager& tweens = Platform::SceneTweens::Install(runtime);
    // Declared before `prefs`, which needs its path. The members below build on each other in the
    // same way: `lists` needs `prefs`, and `lastUsing` needs `lists` and `catalogue`, so
    // reordering them would use objects not yet built.
    TempDir folder;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(folder.Path() / "prefs");
    std::shared_ptr<ElementPlayerPrefsCache> lists = std::make_shared<ElementPlayerPrefsCache>(prefs);
    std::shared_ptr<OwnedCatalogue> catalogue = std::make_shared<OwnedCatalogue>();
    std::shared_ptr<LastUsingElementsService> lastUsing =
        std::make_shared<LastUsingElementsService>(lists, catalogue);
    std::shared_ptr<FakeSoundService> sound = std::make_shared<FakeSoundService>();
    Platform::DiContainer container;
    Platform::SceneObject& poolObject = canvasObject.CreateChild("Pool");
    ElementButtonPool& pool = poolObject.AddComponent<ElementButtonPool>();
    Platform::SceneObject& tooltips = canvasObject.CreateChild("Tooltips");
    Platform::Button& randomize =
        TemplateKit::MakeButton(Place("Randomize", 0, 1800, 120, 120), Theme::ButtonFace);
    // Stays null until the end of the constructor, because Build needs the finished container.
    FlexElementPanelView* panel = nullptr;

    // `names` are owned and fill the last-used list in this order (the first is the newest).
    explicit PanelFixture(std::vector<std::string> names = {}, Platform::Vector2 screen = {1080, 1920})
        : UiTestScene(screen) {
        poolObject.SetActive(false);
        tooltips.Transform().StretchToParent();
        lists->Init("player");
        // Ownership is set before the pushes and the panel, since the catalogue answers null for a
        // name it does not own.
        catalogue->owned = names;
        // The latest push becomes the newest, so the names go in backwards: for e0, e1, e2 the
        // pushes are e2, e1, e0, which leaves e0 in front.
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            lastUsing->PushLastUsingElement(*it);
        container.Bind<IElementViewConfig>().FromInstance(std::make_shared<ElementViewConfig>(nullptr));
        // The pool is a component in the scene, so the container gets a pointer that must not
        // delete it.
        container.Bind<IElementButtonPool>().FromInstance(
            Platform::Detail::NonOwning<IElementButtonPool>(&pool));
        container.Bind<ILastUsingElementsService>().FromInstance(lastUsing);
        // The same object as in the binding above, so a push made through one is seen through the
        // other.
        container.Bind<ElementDataSource>("LastUsingService").FromInstance(lastUsing);
        container.Bind<IElementService>().FromInstance(catalogue);
        container.Bind<ISoundService>().FromInstance(sound);
        BindFlexElements(container);
        BindUITooltips(container, &tooltips);
        container.Start();
        // The factory works through the container, so it is made once the bindings are in place
        // and before the panel is built.
        pool.Construct(std::make_shared<ElementButtonFactory>(container, ElementButton::MakeTemplate()));
        auto& place = Place("Panel", 40, 280, 1000, 456);
        // The lambda captures `this`, so the fixture must stay where it was constructed for as
        // long as the panel may ask for the button.
        panel = &FlexElementPanelView::Build(place, container, [this] { return &randomize; });
        panel->Init();
        tooltips.Transform().SetAsLastSibling(); // over the panel, as over the main screen
        Frame();
    }

    // Names(3) gives e0, e1, e2, and a count of zero gives an empty list. Another prefix makes a
    // set that does not overlap.
    static std::vector<std::string> Names(int count, const std::string& prefix = "e") {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(prefix + std::to_string(i));
        return names;
    }
    // A page's tiles as they appear: in sibling order.
    static std::vector<ElementButton*> InOrder(const FlexElementPageView& page) {
        // A copy, so sorting leaves the page's own order alone.
        auto tiles = page.GetElements();
        std::sort(tiles.begin(), tiles.end(), [](ElementButton* a, ElementButton* b) {
            return a->Transform().GetSiblingIndex() < b->Transform().GetSiblingIndex();
        });
        return tiles;
    }
    // A tile without an element contributes an empty string, so positions still match the tiles.
    static std::vector<std::string> Shown(const FlexElementPageView& page) {
        std::vector<std::string> names;
        for (ElementButton* tile : InOrder(page))
            names.push_back(tile->GetElement() ? tile->GetElement()->Name : "");
        return names;
    }
    std::vector<ElementButton*> TilesInOrder(int page) const { return InOrder(*panel->Pages().at(page)); }
    std::vector<std::string> ShownOn(int page) const { return Shown(*panel->Pages().at(page)); }
    int TilesOn(int page) const { return static_cast<int>(panel->Pages().at(page)->GetElements().size()); }
    void GoTo(int page) { panel->horizontalScrollSnap->GoToPage(page, false); }
    // Adds the name when it is missing, so the result is not null and later lookups find it too.
    // The last-used list is left as it was.
    std::shared_ptr<Element> Owned(const std::string& name) {
        if (std::find(catalogue->owned.begin(), catalogue->owned.end(), name) == catalogue->owned.end())
            catalogue->owned.push_back(name);
        return catalogue->GetElement(name);
    }
    // A started frame counts in full: 0.02 s runs two frames, at t = 0 and t = 1/60, and zero
    // seconds runs none.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            Frame();
    }
    void LongPress(const ElementButton& tile) {
        // Taken once before the press, so the release lands on the same point even if the tile
        // moves while it is held.
        const Platform::Vector2 at = tile.Transform().WorldRect().center();
        input.PointerDown(at);
        Run(0.6);
        input.PointerUp(at);
        Frame();
    }
};

} // namespace TestSupport
