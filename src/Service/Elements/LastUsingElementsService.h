#pragma once
// The last-used list over the preference cache, its names turned into catalogue elements. As a data
// source it takes no filter: the count includes names no longer owned, the elements leave them out.
#include <memory>

#include "Service/Elements/ILastUsingElementsService.h"

class ElementPlayerPrefsCache;

class LastUsingElementsService final : public ILastUsingElementsService {
public:
    LastUsingElementsService(std::shared_ptr<ElementPlayerPrefsCache> elementPlayerPrefsCache,
                             std::shared_ptr<IElementService> elementService);

    void PushLastUsingElement(const std::string& elementName) override;
    void RemoveLastUsingElement(const std::string& elementName) override;
    int GetElementIndex(const std::string& elementName) const override;
    std::shared_ptr<Element> GetElement(int elementIndex) override;
    std::vector<std::shared_ptr<Element>> GetElements(int startElementIndex, int endElementIndex,
                                                      const Predicate& predicate) override;
    int GetElementsCount(const Predicate& predicate) override;

private:
    std::shared_ptr<ElementPlayerPrefsCache> _elementPlayerPrefsCache;
    std::shared_ptr<IElementService> _elementService;
};
