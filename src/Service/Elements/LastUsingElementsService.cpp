/*
 * Serves the last-used elements by joining two collaborators: the preference cache holds the names
 * and their order, and the catalogue turns a name into an element. Nothing is kept here, so a push
 * or removal shows in the next read.
 */
#include "Service/Elements/LastUsingElementsService.h"

#include "Service/Elements/ElementPlayerPrefsCache.h"

LastUsingElementsService::LastUsingElementsService(
    std::shared_ptr<ElementPlayerPrefsCache> elementPlayerPrefsCache,
    std::shared_ptr<IElementService> elementService)
    : _elementPlayerPrefsCache(std::move(elementPlayerPrefsCache)),
      _elementService(std::move(elementService)) {}

void LastUsingElementsService::PushLastUsingElement(const std::string& elementName) {
    _elementPlayerPrefsCache->PushLastUsingElement(elementName);
}

void LastUsingElementsService::RemoveLastUsingElement(const std::string& elementName) {
    _elementPlayerPrefsCache->RemoveLastUsingElement(elementName);
}

int LastUsingElementsService::GetElementIndex(const std::string& elementName) const {
    return _elementPlayerPrefsCache->GetLastUsingElementIndex(elementName);
}

std::shared_ptr<Element> LastUsingElementsService::GetElement(int elementIndex) {
    return _elementService->GetElement(_elementPlayerPrefsCache->GetLastUsingElementName(elementIndex));
}

// Both ends are inclusive and count owned elements only. With the names A, B, C and B not owned,
// the range 1 to 1 gives C, while GetElement(1) looks up B and gives none.
std::vector<std::shared_ptr<Element>>
LastUsingElementsService::GetElements(int startElementIndex, int endElementIndex, const Predicate&) {
    std::vector<std::shared_ptr<Element>> elements;
    // Must come before the size is computed, as a negative difference would turn into a huge
    // unsigned number.
    if (endElementIndex < startElementIndex) return elements;
    const auto wanted = static_cast<std::size_t>(endElementIndex - startElementIndex) + 1;
    int skip = startElementIndex;
    for (const auto& name : _elementPlayerPrefsCache->GetLastUsingElements()) {
        auto element = _elementService->GetElement(name);
        if (!element) continue;
        // Tested after the ownership check, so a name without an element uses up no skip.
        if (skip-- > 0) continue;
        elements.push_back(std::move(element));
        if (elements.size() == wanted) break;
    }
    return elements;
}

int LastUsingElementsService::GetElementsCount(const Predicate&) {
    return static_cast<int>(_elementPlayerPrefsCache->GetLastUsingElements().size());
}
