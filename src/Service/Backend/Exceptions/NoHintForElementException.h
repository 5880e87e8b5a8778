#pragma once
// The backend refused: the element has no hint to unlock ("no_hint_for_element"). Callers tell it apart by
// its type; it has no message of its own.
#include "Service/Backend/Exceptions/HttpError.h"

class NoHintForElementException : public HttpError {
public:
    NoHintForElementException() : HttpError("NoHintForElementException") {}
};
