#pragma once
// The backend refused: the player needs no blueprint for the element ("blueprint_not_needed_for_element").
// Callers tell it apart by its type; it has no message of its own.
#include "Service/Backend/Exceptions/HttpError.h"

class BlueprintNotNeededException : public HttpError {
public:
    BlueprintNotNeededException() : HttpError("BlueprintNotNeededException") {}
};
