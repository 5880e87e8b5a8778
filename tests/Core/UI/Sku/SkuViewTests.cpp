// The reward-item views made by the factory from the installer's template map: which view each
// item type and size gets, the pictures by amount, the durations of infinite energy, and the
// one-element and pack views' names, pictures and flasks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/Sku/ElementPackSkuView.h"
#include "Core/UI/Sku/EnergySkuView.h"
#include "Core/UI/Sku/GoldSkuView.h"
#include "Core/UI/Sku/InfinityEnergySkuView.h"
#include "Core/UI/Sku/OneElementSkuView.h"
#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementIconService.h"
#include "Startup/SkuInstaller.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

// Pictures by name: none for names listed in `missing` the first time each is asked.
class NamedIcons final : public IElementIconService {
public:
    // Each request in order, repeats included, so a test can check both the spelling asked for and
    // the number of attempts.
    std::vector<std::string> asked;
    // How many more times a name answers without a picture. An unlisted name starts at 0 and so
    // gets its picture at once.
    std::map<std::string, int> missingTimes;
    // One sprite per name, created on first success and then reused, so a test can tell by pointer
    // which picture a card received.
    std::map<std::string, std::shared_ptr<Sprite>> made;

    Task<std::shared_ptr<Sprite>> GetOrLoadSpite(std::string name) override {
        asked.push_back(name);
        // With a count of 1 the first call sees 1, answers null and leaves 0; the second sees 0
        // and goes on to the sprite.
        if (missingTimes[name]-- > 0) return FromResult<std::shared_ptr<Sprite>>(nullptr);
        auto& sprite = made[name];
        if (!sprite) sprite = std::make_shared<Sprite>();
        return FromResult(sprite);
    }
    // This and the remaining methods never supply a picture, so any sprite from this service on a
    // card must have come through GetOrLoadSpite.
    Task<std::shared_ptr<Sprite>> GetSprite(std::string) override {
        return FromResult<std::shared_ptr<Sprite>>(nullptr);
    }
    Task<> SaveIcon(std::string, ImageData) override { return CompletedTask(); }
    Task<std::optional<ImageData>> LoadFromServer(std::string) override {
        return FromResult<std::optional<ImageData>>(std::nullopt);
    }
    std::shared_ptr<Sprite> GetDefaultIcon() override { return nullptr; }
    Task<std::shared_ptr<Sprite>> GetIcon(std::string, std::string) override {
        return FromResult<std::shared_ptr<Sprite>>(nullptr);
    }
};

// One flask picture per rarity.
class Flasks final : public IElementViewConfig {
public:
    // Five separate objects, indexed by the numeric value of the rarity. Since no two are shared,
    // comparing pointers is enough to prove which rarity a view chose.
    std::array<std::shared_ptr<Sprite>, 5> flasks{std::make_shared<Sprite>(), std::make_shared<Sprite>(),
                                                  std::make_shared<Sprite>(), std::make_shared<Sprite>(),
                                                  std::make_shared<Sprite>()};
    Color RarityFillColor(ElementRarity) const override { return {}; }
    Color RarityTextColor(ElementRarity) const override { return {}; }
    Color RarityOutlineColor(ElementRarity) const override { return {}; }
    std::shared_ptr<Sprite> FlaskSprite(ElementRarity rarity) override {
        return FlaskSprite(static_cast<int>(rarity));
    }
    std::shared_ptr<Sprite> FlaskSprite(int rarity) override {
        // The checked access throws for a rarity outside 0 to 4 instead of reading past the array.
        return flasks.at(static_cast<std::size_t>(rarity));
    }
    std::shared_ptr<const IconMaterial> ClosedMaterial() const override { return nullptr; }
};

// Builds an item with just the fields the views are tested on. The default metadata is JSON null,
// meaning none was sent, which differs from an empty object; an absent type is likewise distinct
// from an unknown one.
SkuDto Item(std::optional<std::string> type, int amount, Json::Value metadata = nullptr) {
    SkuDto sku;
    sku.sku_type = std::move(type);
    sku.amount = amount;
    sku.metadata = std::move(metadata);
    return sku;
}

// Builds views through the real factory and the installer's own template map, with only the
// picture and flask services faked. What the tests see is therefore the mapping the program uses.
class SkuViewTest : public ::testing::Test {
protected:
    // The members depend on each other in this order: the scene's binding callback hands icons and
    // flasks to the container, the factory needs that container, and the parent is created inside
    // the scene. Moving the scene above the fakes would bind pointers not yet set.
    std::shared_ptr<NamedIcons> icons = std::make_shared<NamedIcons>();
    std::shared_ptr<Flasks> flasks = std::make_shared<Flasks>();
    TestSupport::PopupTestScene scene{[this](DiContainer& c) {
        c.Bind<IElementIconService>().FromInstance(icons);
        c.Bind<IElementViewConfig>().FromInstance(flasks);
    }};
    SkuView::Factory factory{scene.container, SkuInstaller().SkuViewMap()};
    SceneObject& parent = scene.rootCanvas->PopupParent()->Object().CreateChild("Items");

    // Every view made in a test is placed under the same parent, so several can exist side by
    // side.
    SkuView* Make(const SkuDto& sku, bool large) {
        return factory.Create(SkuViewParams(&parent.Transform(), sku, large));
    }
};

// Runs each type in both sizes. An unknown type and a missing type must both fall back to the
// default view and not fail.
TEST_F(SkuViewTest, EveryItemTypeAndSizeGetsItsViewAndUnknownTypesTheDefaultOne) {
    struct Case {
        std::optional<std::string> type;
        // Keeping a reference is fine here because type_info objects live until the program ends.
        const std::type_info& view;
        const char* object;
    };
    // Several types share the plain SkuView class, so the class alone cannot tell a hint from a
    // blueprint; the object's name shows which template was used.
    const std::vector<Case> cases = {
        {"default", typeid(SkuView), "DefaultSkuView"},
        {"gold", typeid(GoldSkuView), "GoldSkuView"},
        {"add_energy", typeid(EnergySkuView), "EnergySkuView"},
        {"hint_charge", typeid(SkuView), "HintSkuView"},
        {"random_elements_pack", typeid(ElementPackSkuView), "ElementPackSkuView"},
        {"app_modifier", typeid(SkuView), "AppModifierSkuView"},
        {"infinite_energy", typeid(InfinityEnergySkuView), "InfinityEnergySkuView"},
        {"elements_pack", typeid(OneElementSkuView), "OneElementSkuView"},
        {"blueprint", typeid(SkuView), "BlueprintSkuView"},
        {"mystery_box", typeid(SkuView), "DefaultSkuView"},
        {std::nullopt, typeid(SkuView), "DefaultSkuView"},
    };
    for (const Case& c : cases)
        for (const bool large : {false, true}) {
            // Every item carries a rarity and an element name, so the views that read metadata
            // find what they need and the others can be run with the same input.
            SkuView* view = Make(Item(c.type, 7, {{"rarity", "rare"}, {"elem_name", "fire"}}), large);
            SCOPED_TRACE(c.type.value_or("(none)") + (large ? " large" : " small"));
            // Applied to a reference, typeid gives the class of the actual object; applied to the
            // pointer it would give just the pointer's declared type.
            const SkuView& made = *view;
            EXPECT_EQ(typeid(made), c.view);
            EXPECT_EQ(view->Object().name(), c.object);
            EXPECT_TRUE(view->Object().activeSelf());
            EXPECT_EQ(view->Transform().Parent(), &parent.Transform());
            // Both sizes of a named element take the large one-element card.
            const bool largeCard = large || c.view == typeid(OneElementSkuView);
            // Large cards are 256 wide and small ones 176. An elements_pack item is 256 even when
            // the small size is asked for.
            EXPECT_EQ(view->Transform().sizeDelta.x, largeCard ? 256 : 176);
            // The one-element view has no amount label, and infinite energy writes its amount as a
            // duration, so neither can be compared with a bare "7".
            if (view->amountText && c.view != typeid(InfinityEnergySkuView)) {
                EXPECT_EQ(view->amountText->text, "7");
            }
        }
}

// The upper limits are inclusive. Gold changes picture after 100, 200 and 500, so 200 still gives
// picture 1 and 201 gives 2. Energy changes after 200 and 400.
TEST_F(SkuViewTest, GoldAndEnergyPicturesFollowTheAmountWithTheBoundariesInTheRangeBelow) {
    struct Case {
        const char* type;
        int amount;
        int picture;
    };
    const std::vector<Case> cases = {
        {"gold", 100, 0},       {"gold", 101, 1},       {"gold", 199, 1},       {"gold", 200, 1},
        {"gold", 201, 2},       {"gold", 499, 2},       {"gold", 500, 2},       {"gold", 501, 3},
        {"add_energy", 100, 0}, {"add_energy", 200, 0}, {"add_energy", 201, 1}, {"add_energy", 399, 1},
        {"add_energy", 400, 1}, {"add_energy", 401, 2}, {"add_energy", 900, 2},
    };
    for (const Case& c : cases) {
        SkuView* view = Make(Item(c.type, c.amount), true);
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
        // The index function and the sprite on the icon are checked separately: a right index
        // could still be applied to the wrong list or never reach the image.
        if (auto* gold = dynamic_cast<GoldSkuView*>(view)) {
            EXPECT_EQ(GoldSkuView::SpriteIndex(c.amount), c.picture);
            EXPECT_EQ(gold->icon->sprite, gold->sprites.at(static_cast<std::size_t>(c.picture)));
        } else {
            auto* energy = dynamic_cast<EnergySkuView*>(view);
            ASSERT_NE(energy, nullptr);
            EXPECT_EQ(EnergySkuView::SpriteIndex(c.amount), c.picture);
            EXPECT_EQ(energy->icon->sprite, energy->sprites.at(static_cast<std::size_t>(c.picture)));
        }
        EXPECT_EQ(view->amountText->text, std::to_string(c.amount));
    }
}

// Zero stands for endless energy and shows the infinity sign. Other amounts are cut to a whole
// unit, so 5400 seconds is "1 H". Negative amounts are given in hours and cut towards zero: -5400
// becomes -1 and -60 becomes 0.
TEST_F(SkuViewTest, InfiniteEnergyShowsItsDurationInTheLargestWholeUnit) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "\u221E"}, {1, "1 S"},    {59, "59 S"},  {60, "1 M"},     {3599, "59 M"},
        {3600, "1 H"}, {5400, "1 H"}, {7200, "2 H"}, {-5400, "-1 H"}, {-60, "0 H"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(Make(Item("infinite_energy", amount), false)->amountText->text, text) << amount;
}

// The same name takes two forms, "Lava Lamp" on the card and "lava lamp" in the request. The
// rarity is written "Epic" here and in lower case elsewhere, and both spellings must find their
// flask.
TEST_F(SkuViewTest, AOneElementItemShowsItsNameInTitleCaseAndAsksForThePictureInLowerCase) {
    icons->missingTimes["lava lamp"] = 1; // the first answer has no picture: asked once more
    auto* view = dynamic_cast<OneElementSkuView*>(
        Make(Item("elements_pack", 1, {{"elem_name", "lava lamp"}, {"rarity", "Epic"}}), false));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->elementName->text, "Lava Lamp");
    // Exactly two requests: the one answered without a picture and the single retry.
    EXPECT_EQ(icons->asked, (std::vector<std::string>{"lava lamp", "lava lamp"}));
    EXPECT_EQ(view->elementImage->sprite, icons->made["lava lamp"]);
    EXPECT_EQ(view->flaskImage->sprite, flasks->flasks[static_cast<int>(ElementRarity::Epic)]);
    EXPECT_EQ(view->amountText.Get(), nullptr) << "no amount on a named element";
}

// Only a readable rarity chooses a flask. An empty object, a number in place of text and no
// metadata at all each fall back to Common, and the card is still made with its amount.
TEST_F(SkuViewTest, PackFlasksFollowTheRarityAndBadMetadataIsLoggedNotFatal) {
    struct Case {
        Json::Value metadata;
        ElementRarity flask;
    };
    const std::vector<Case> cases = {
        {{{"rarity", "legendary"}}, ElementRarity::Legendary},
        {Json::Value::object(), ElementRarity::Common},
        {{{"rarity", 3}}, ElementRarity::Common},
        {nullptr, ElementRarity::Common},
    };
    // Created before the views, since the messages checked below are written while they are being
    // made.
    TestSupport::LogCapture log;
    for (const Case& c : cases) {
        auto* view =
            dynamic_cast<ElementPackSkuView*>(Make(Item("random_elements_pack", 2, c.metadata), true));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->flaskImage->sprite, flasks->flasks[static_cast<int>(c.flask)]) << c.metadata.dump();
        EXPECT_EQ(view->amountText->text, "2");
    }
    EXPECT_TRUE(log.Contains("has no metadata"));

    // A named element without its name: the failure is logged and the card shows what it has.
    auto* nameless = Make(Item("elements_pack", 1, {{"rarity", "rare"}}), true);
    EXPECT_TRUE(nameless->Object().activeSelf());
    EXPECT_TRUE(log.Contains("names no element"));
}

// Eighteen is the nine known types in two sizes each. Every key must hold a usable template,
// because an empty one would otherwise show up only when an item of that type is first displayed.
TEST(SkuInstaller, ItsMapHoldsTheEighteenKeysAndBindsOneFactory) {
    SkuInstaller installer;
    const auto map = installer.SkuViewMap();
    EXPECT_EQ(map.size(), 18u);
    for (const auto& [key, tmpl] : map)
        EXPECT_TRUE(static_cast<bool>(tmpl)) << key;
    DiContainer container;
    installer.InstallBindings(container);
    container.Start();
    // Resolving twice must give the same object, which shows that the binding is shared and not
    // created anew per request.
    EXPECT_EQ(container.Resolve<ISkuViewFactory>(), container.Resolve<ISkuViewFactory>());
    EXPECT_NE(dynamic_cast<SkuView::Factory*>(container.Resolve<ISkuViewFactory>().get()), nullptr);
}

} // namespace
