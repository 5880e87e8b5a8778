#pragma once
// How many of the catalogue's elements have each rarity and each category name, kept between uses:
// Refresh reads only the elements added since the last one, as the catalogue grows during a run, and
// counts again from the start when the catalogue was built anew.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "Service/Elements/ElementRarity.h"
#include "Service/Elements/IElementService.h"

class ElementTally {
public:
    explicit ElementTally(std::shared_ptr<ElementDataSource> elements);

    void Refresh();
    int RarityCount(ElementRarity rarity) const;
    // Elements naming the category among theirs; 0 for a name none has.
    int CategoryCount(const std::string& category) const;

private:
    void Clear();

    std::shared_ptr<ElementDataSource> _elements;
    int _counted = 0;
    std::shared_ptr<Element> _lastCounted; // held, so a catalogue built anew is told apart
    std::array<int, 5> _rarities{};
    std::unordered_map<std::string, int> _categories;
};
