#pragma once
// A purchasable product as the screens see it: the backend's catalogue entry joined with the store's
// price of it.
#include <string>

#include "Service/Backend/Dto/CatalogDto.h"

struct StoreProduct {
    ::ProductDto ProductDto;
    std::string LocalizedPrice;
    std::string IsoCurrencyCode;
    double Price = 0;
    bool IsCustom = false; // a custom offer decorates it
};
