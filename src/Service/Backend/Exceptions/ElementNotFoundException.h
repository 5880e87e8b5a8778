#pragma once
// The backend refused: the backend does not know the element ("element_not_found"). Callers tell it apart by
// its type; it has no message of its own.
#include "Service/Backend/Exceptions/HttpError.h"

class ElementNotFoundException : public HttpError {
public:
    ElementNotFoundException() : HttpError("ElementNotFoundException") {}
};
