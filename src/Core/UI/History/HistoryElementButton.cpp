/*
 * Fills one position of a history row in two separate steps: SetElement swaps the tile, and
 * SetSign chooses what follows it and whether the position shows at all. The template creates the
 * sign first, so each new tile is moved in front of it, and the layout group then sets them side
 * by side. Construct has to come before SetElement, which without a factory leaves the position
 * with no tile.
 */
#include "Core/UI/History/HistoryElementButton.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void HistoryElementButton::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory) {
    _elementButtonFactory = std::move(elementButtonFactory);
}

void HistoryElementButton::SetElement(std::shared_ptr<Element> element) {
    // The old tile is hidden first, so it drops out of the layout at once even if its destruction
    // is carried out later.
    if (auto* old = _elementButton.Get()) {
        old->Object().SetActive(false);
        old->Object().Destroy();
    }
    _elementButton = nullptr;
    if (!_elementButtonFactory) return;
    ElementButton* tile = _elementButtonFactory->Create(&Transform(), element);
    tile->Transform().SetAsFirstSibling();
    tile->SetInteractable(false);
    // The group controls its children's sizes and does not stretch them, so this minimum is what
    // holds the tile at 150 x 150.
    auto& layout = tile->Object().AddComponent<LayoutElement>();
    layout.SetMinWidth(TileSize);
    layout.SetMinHeight(TileSize);
    tile->SetElement(std::move(element));
    _elementButton = tile;
}

void HistoryElementButton::SetSign(HistoryElementButtonSign sign) {
    // Nothing switches off the whole object, tile included, while None further down hides only the
    // sign. Any other value switches the object on again, so a reused position recovers from an
    // earlier Nothing.
    if (sign == HistoryElementButtonSign::Nothing) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (auto* tile = _elementButton.Get()) tile->Object().SetActive(true);
    auto* text = signText.Get();
    if (!text) return;
    if (sign == HistoryElementButtonSign::None) {
        text->Object().SetActive(false);
        return;
    }
    text->Object().SetActive(true);
    text->text = sign == HistoryElementButtonSign::Plus ? PlusText : EqualsText;
    if (auto* layout = layoutElement.Get()) {
        layout->SetMinWidth(SignSize);
        layout->SetMinHeight(SignSize);
    }
}

Template HistoryElementButton::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "HistoryElementButton");
        auto& group = root.AddComponent<HorizontalLayoutGroup>();
        group.spacing = 8;
        group.childAlignment = TextAnchor::MiddleCenter;
        group.childControlWidth = group.childControlHeight = true;
        group.childForceExpandWidth = group.childForceExpandHeight = false;
        auto& button = root.AddComponent<HistoryElementButton>();

        auto& sign = root.CreateChild("Sign");
        auto& text = TemplateKit::Label(sign, PlusText, Theme::TitleSize, Theme::Text);
        text.fontStyle = FontStyle::Bold;
        button.signText = &text;
        button.layoutElement = &sign.AddComponent<LayoutElement>();

        button.Construct(container.Resolve<IElementButtonFactory>());
        return &root;
    };
}
