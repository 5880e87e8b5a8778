#pragma once
// An element as every screen, list and service works with it. Each lookup makes its own object, with
// its own icon and subscribers, so elements are not copied.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/UI/Sprite.h"
#include "Service/Elements/ElementRarity.h"

class Element {
private:
    std::shared_ptr<Platform::Sprite> _icon;

public:
    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // None until a tile first shows the element.
    const std::shared_ptr<Platform::Sprite>& Icon() const { return _icon; }
    // Stores a picture and raises OnIconChanged; none leaves the old icon and raises nothing.
    void SetIcon(std::shared_ptr<Platform::Sprite> icon);

    std::string Name;
    std::vector<std::string> CategoryNames;
    bool FirstEver = false;
    bool IsClosed = false;
    std::int32_t ImageVersion = 0;
    ElementRarity Rarity = ElementRarity::Common;
    // The deferred icon load of an element made from a cache record; empty otherwise.
    std::function<void()> LoadIconAction;
    Platform::Event<> OnIconChanged;
};
