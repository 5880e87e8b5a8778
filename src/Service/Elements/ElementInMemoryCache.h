#pragma once
// Elements by name, kept for the run.
#include <map>
#include <memory>
#include <string>

#include "Service/Elements/Element.h"

class ElementInMemoryCache {
public:
    // Replaces an element stored under the same name.
    void AddElement(std::shared_ptr<Element> element) { _elements[element->Name] = std::move(element); }
    // None when nothing is stored under the name.
    std::shared_ptr<Element> TryGetElement(const std::string& elementName) const {
        const auto found = _elements.find(elementName);
        return found == _elements.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, std::shared_ptr<Element>, std::less<>> _elements;
};
