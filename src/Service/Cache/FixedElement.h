#pragma once
// One pinned-element slot as the pinned panel builds it: the stored name (possibly empty or a group's
// key), the player's element of that name when there is one, and the slot's position from 0.
#include <memory>
#include <string>

#include "Service/Elements/Element.h"

struct FixedElement {
    std::string elementName;
    std::shared_ptr<::Element> Element;
    int Index = 0;
};
