#pragma once
// The last-used element list as the panel under the machine and the combination use it.
#include <memory>
#include <string>

#include "Service/Elements/IElementService.h"

class ILastUsingElementsService : public ElementDataSource {
public:
    virtual void PushLastUsingElement(const std::string& elementName) = 0;
    virtual void RemoveLastUsingElement(const std::string& elementName) = 0;
    // -1 when absent.
    virtual int GetElementIndex(const std::string& elementName) const = 0;
    // The catalogue's element for the name at that position; none when not owned. A position outside
    // the list throws std::out_of_range.
    virtual std::shared_ptr<Element> GetElement(int elementIndex) = 0;
};
