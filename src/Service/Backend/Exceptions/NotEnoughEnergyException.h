#pragma once
// The backend refused: the player lacks the energy a combination costs ("lack_of_energy"). Callers tell it
// apart by its type; it has no message of its own.
#include "Service/Backend/Exceptions/HttpError.h"

class NotEnoughEnergyException : public HttpError {
public:
    NotEnoughEnergyException() : HttpError("NotEnoughEnergyException") {}
};
