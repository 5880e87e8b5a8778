#pragma once
// The backend refused: the player lacks the gold a purchase costs ("not_enough_gold"). Callers tell it apart
// by its type; it has no message of its own.
#include "Service/Backend/Exceptions/HttpError.h"

class NotEnoughGoldException : public HttpError {
public:
    NotEnoughGoldException() : HttpError("NotEnoughGoldException") {}
};
