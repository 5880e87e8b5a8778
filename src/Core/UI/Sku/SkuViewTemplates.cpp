/*
 * Builds the card trees for reward items, one closure per kind of card. No scene object is made
 * until a closure runs with a parent, and that is also when the pictures are fetched, because
 * SkuSprites belong to the runtime of an existing object. MakeCard lays out the shared frame;
 * Fixed and ByAmount put a picture in it, while the element cards add children of their own. The
 * closures ignore the container, as a view takes its collaborators later through Inject.
 */
#include "Core/UI/Sku/SkuViewTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "Core/UI/Sku/ElementPackSkuView.h"
#include "Core/UI/Sku/EnergySkuView.h"
#include "Core/UI/Sku/GoldSkuView.h"
#include "Core/UI/Sku/InfinityEnergySkuView.h"
#include "Core/UI/Sku/OneElementSkuView.h"
#include "Core/UI/Sku/SkuSprites.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

constexpr Color CardFace = Color::FromHex(0x2E3866);

// Refers to objects that live in the scene tree, so a Card can be returned by value once
// MakeCard's locals are gone.
struct Card {
    SceneObject& root;
    Image& icon;
};

// The card "<name>" of the given size with its view, a picture filling its upper part and, unless
// the view shows none, the amount under it.
template <class View>
Card MakeCard(RectTransform* parent, const std::string& name, bool large, View*& view, bool amount = true) {
    const Vector2 size = large ? SkuViewTemplates::LargeSize : SkuViewTemplates::SmallSize;
    auto& root = TemplateKit::Root(parent, name);
    root.Transform().sizeDelta = size;
    // The shadow and face must be added before the icon and the amount, or they would be drawn
    // over them.
    TemplateKit::Card(root, CardFace, Theme::Radius);
    view = &root.AddComponent<View>();
    // On the large card of 256 by 312 the icon is 168.96 square and hangs 24.96 below the top
    // edge, so it ends at 193.92.
    const float side = size.x * 0.66f;
    auto& iconObject = TemplateKit::Anchored(root, "Icon", {0.5f, 1}, {0, -size.y * 0.08f}, {side, side});
    auto& icon = TemplateKit::Fill(iconObject, Color::White());
    icon.preserveAspect = true;
    if (amount) {
        const float height = size.y * 0.22f;
        // Row takes the distance from the top, so the 6% margin at the bottom is subtracted from
        // the card's height: on the large card the row is 68.64 high and starts at 312 - 68.64 -
        // 18.72 = 224.64, below the icon.
        auto& text = TemplateKit::Row(root, "Amount", size.y - height - size.y * 0.06f, height, 8, 8);
        view->amountText =
            &TemplateKit::Label(text, "0", large ? Theme::BodySize + 8 : Theme::BodySize, Theme::Text);
        view->amountText->fontStyle = FontStyle::Bold;
    }
    return {root, icon};
}

// A view whose picture is the same for every item.
template <class View>
Template Fixed(const char* name, bool large, std::function<std::shared_ptr<Sprite>(const SkuSprites&)> pick) {
    // The closure keeps `name` as a bare pointer, so callers must pass a string that outlives the
    // template, such as a literal.
    return [name, large, pick](RectTransform* parent, DiContainer&) -> SceneObject* {
        View* view = nullptr;
        Card card = MakeCard(parent, name, large, view);
        // Where nothing draws, the picked sprite is null and the icon stays a plain white fill.
        card.icon.sprite = pick(SkuSprites::Of(card.root));
        return &card.root;
    };
}

// A view that picks its picture from a list by the amount.
template <class View>
Template ByAmount(const char* name, bool large,
                  std::function<std::vector<std::shared_ptr<Sprite>>(const SkuSprites&)> pick) {
    return [name, large, pick](RectTransform* parent, DiContainer&) -> SceneObject* {
        View* view = nullptr;
        Card card = MakeCard(parent, name, large, view);
        // The view gets the icon and the whole list, so it can change the picture once the amount
        // is known; the first entry serves until then.
        view->icon = &card.icon;
        view->sprites = pick(SkuSprites::Of(card.root));
        // The list is empty where nothing draws, and front() on an empty vector is undefined.
        if (!view->sprites.empty()) card.icon.sprite = view->sprites.front();
        return &card.root;
    };
}

} // namespace

Template SkuViewTemplates::Default(bool large) {
    return Fixed<SkuView>("DefaultSkuView", large, [](const SkuSprites& s) { return s.gift; });
}

Template SkuViewTemplates::Hint(bool large) {
    return Fixed<SkuView>("HintSkuView", large, [](const SkuSprites& s) { return s.hint; });
}

Template SkuViewTemplates::AppModifier(bool large) {
    return Fixed<SkuView>("AppModifierSkuView", large, [](const SkuSprites& s) { return s.slot; });
}

Template SkuViewTemplates::Blueprint(bool large) {
    return Fixed<SkuView>("BlueprintSkuView", large, [](const SkuSprites& s) { return s.blueprint; });
}

Template SkuViewTemplates::InfinityEnergy(bool large) {
    return Fixed<InfinityEnergySkuView>("InfinityEnergySkuView", large, [](const SkuSprites& s) {
        // Shares the first energy bolt, with the same guard against an empty list; a null sprite
        // is acceptable to Fixed.
        return s.bolts.empty() ? nullptr : s.bolts.front();
    });
}

Template SkuViewTemplates::Gold(bool large) {
    return ByAmount<GoldSkuView>("GoldSkuView", large, [](const SkuSprites& s) { return s.coins; });
}

Template SkuViewTemplates::Energy(bool large) {
    return ByAmount<EnergySkuView>("EnergySkuView", large, [](const SkuSprites& s) { return s.bolts; });
}

Template SkuViewTemplates::ElementPack(bool large) {
    return [large](RectTransform* parent, DiContainer&) -> SceneObject* {
        ElementPackSkuView* view = nullptr;
        Card card = MakeCard(parent, "ElementPackSkuView", large, view);
        // No sprite is set here; the view receives the Image itself.
        view->flaskImage = &card.icon;
        auto& mark = TemplateKit::Stretched(card.icon.Object(), "Mark");
        // Moves the mark down by a tenth of the icon's height, about 16.9 units on the large card.
        // The stretched child keeps its size and only shifts.
        mark.Transform().anchoredPosition = {0, -card.icon.Transform().Size().y * 0.1f};
        TemplateKit::Label(mark, "?", large ? Theme::TitleSize + 8 : Theme::TitleSize, Color::White())
            .fontStyle = FontStyle::Bold;
        return &card.root;
    };
}

Template SkuViewTemplates::OneElementLarge() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        OneElementSkuView* view = nullptr;
        // The last argument leaves out the amount row, so amountText stays unset, and the
        // element's name takes the space below the picture.
        Card card = MakeCard(parent, "OneElementSkuView", true, view, false);
        view->flaskImage = &card.icon;
        const Vector2 side = card.icon.Transform().Size();
        // The element's picture is a child of the flask image, so it is drawn over it: half its
        // size, 84.48 square on this card, and about 13.5 units below its centre.
        auto& picture = TemplateKit::Anchored(card.icon.Object(), "ElementImage", {0.5f, 0.5f},
                                              {0, -side.y * 0.08f}, side * 0.5f);
        view->elementImage = &TemplateKit::Fill(picture, Color::White());
        view->elementImage->preserveAspect = true;
        // The name row is 81.12 high and starts at 312 - 81.12 - 12 = 218.88, about 25 units below
        // the icon's lower edge.
        const float height = LargeSize.y * 0.26f;
        auto& name = TemplateKit::Row(card.root, "ElementName", LargeSize.y - height - 12, height, 12, 12);
        view->elementName = &TemplateKit::Label(name, "", Theme::SmallSize, Theme::Text);
        view->elementName->fontStyle = FontStyle::Bold;
        return &card.root;
    };
}
