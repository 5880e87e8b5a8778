/*
 * Sets up what an element tile needs to be built and animated in a test. The constructor binds the
 * look, starts the container and then makes the factory that takes it. Tile places a cell in the
 * scene and has the factory build a tile inside it.
 */
#pragma once
// Element tiles on a manual clock: a UI scene with tweens and a container holding the element look,
// the tile factory and a pool.
#include <memory>
#include <string>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Tween/SceneTweens.h"
#include "support/UiTestScene.h"

namespace TestSupport {

struct ElementTileFixture : UiTestScene {
    Platform::TweenManager& tweens = Platform::SceneTweens::Install(runtime);
    Platform::DiContainer container;
    // Tiles resolve this same instance, so tests can compare a tile's colours with it.
    std::shared_ptr<ElementViewConfig> look = std::make_shared<ElementViewConfig>(nullptr);
    std::shared_ptr<ElementButtonFactory> factory;

    ElementTileFixture() {
        container.Bind<IElementViewConfig>().FromInstance(look);
        container.Start();
        factory = std::make_shared<ElementButtonFactory>(container, ElementButton::MakeTemplate());
    }

    // Each call makes a new object, so two elements can share a name and still be different.
    static std::shared_ptr<Element> MakeElement(std::string name,
                                                ElementRarity rarity = ElementRarity::Common) {
        auto element = std::make_shared<Element>();
        element->Name = std::move(name);
        element->Rarity = rarity;
        return element;
    }
    // The element may be null, which gives an unbound tile.
    ElementButton& Tile(std::shared_ptr<Element> element) {
        return *factory->Create(&Place("Cell", 100, 100, 180, 216).Transform(), std::move(element));
    }
    const Platform::Text& Label(ElementButton& tile) { return *tile.elementText->textComponent; }
};

} // namespace TestSupport
