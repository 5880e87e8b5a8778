/*
 * Keeps running totals of elements by rarity and by category name, so a count is read without
 * walking the source. Call Refresh before the two count methods, since they return what it last
 * gathered. It compares the source's size and the element object at the last counted position with
 * what it remembers, and continues from there or starts at zero.
 */
#include "Service/Elements/ElementTally.h"

ElementTally::ElementTally(std::shared_ptr<ElementDataSource> elements) : _elements(std::move(elements)) {}

void ElementTally::Clear() {
    _counted = 0;
    _lastCounted.reset();
    _rarities.fill(0);
    _categories.clear();
}

void ElementTally::Refresh() {
    if (!_elements) return;
    const int total = _elements->GetElementsCount({});
    if (total < _counted) {
        Clear();
    } else if (_counted > 0) {
        const auto last = _elements->GetElements(_counted - 1, _counted - 1, {});
        if (last.empty() || last.front() != _lastCounted) Clear();
    }
    if (total == _counted) return;
    // With 40 counted and 43 in the source, positions 40 to 42 are read. A null among them is not
    // tallied but still moves the position on.
    const auto added = _elements->GetElements(_counted, total - 1, {});
    for (const auto& element : added) {
        if (!element) continue;
        const auto rarity = static_cast<std::size_t>(element->Rarity);
        if (rarity < _rarities.size()) ++_rarities[rarity];
        for (const auto& category : element->CategoryNames)
            ++_categories[category];
    }
    _counted += static_cast<int>(added.size());
    if (!added.empty()) _lastCounted = added.back();
}

int ElementTally::RarityCount(ElementRarity rarity) const {
    const auto at = static_cast<std::size_t>(rarity);
    return at < _rarities.size() ? _rarities[at] : 0;
}

int ElementTally::CategoryCount(const std::string& category) const {
    const auto found = _categories.find(category);
    return found == _categories.end() ? 0 : found->second;
}
