#pragma once
// The single door to everything that is bought: with store money, with gold, or as a gift.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/Store/StoreProduct.h"

class IStoreService {
public:
    using Products = std::shared_ptr<const std::vector<std::shared_ptr<StoreProduct>>>;

    virtual ~IStoreService() = default;

    // With gold or store money; true when the purchase went through.
    virtual Platform::Task<bool> StartPurchase(std::string productId, bool gold) = 0;
    // Grants the product for free; failures reach the caller.
    virtual Platform::Task<> GiveReward(std::string productId) = 0;
    // The products the store sells now, in catalogue order; none when the store cannot be used.
    virtual Platform::Task<Products> GetProducts() = 0;
    virtual Platform::Task<bool> RestoreTransactions() = 0;
    // Those of the given products that a custom offer decorates, decorated.
    virtual Platform::Task<Products> GetCustomProducts(Products products) = 0;
};
