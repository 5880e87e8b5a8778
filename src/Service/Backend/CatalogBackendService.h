#pragma once
// The shop's backend: the product catalogue and purchases.
#include <memory>

#include "Platform/Tasks/Task.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/User/IUserService.h"

class CatalogBackendService {
public:
    CatalogBackendService(std::shared_ptr<AuthorizeHttpService> httpService,
                          std::shared_ptr<IUserService> userService);

    Platform::Task<CatalogResponseDto> GetCatalog();
    // The caller fills the request. Raises NotEnoughGoldException among the backend errors.
    Platform::Task<PurchaseResponseDto> Purchase(PurchaseRequestDto request);

private:
    std::shared_ptr<AuthorizeHttpService> _httpService;
    std::shared_ptr<IUserService> _userService;
};
