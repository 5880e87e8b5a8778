#pragma once
// The backend's common configuration and the hint unlock.
#include <memory>
#include <string>

#include "Platform/Tasks/Task.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/HintDto.h"

class CommonBackendService {
public:
    explicit CommonBackendService(std::shared_ptr<AuthorizeHttpService> httpService);

    Platform::Task<CommonConfigDto> GetCommonConfig();
    // Raises NotEnoughGoldException and NoHintForElementException among the backend errors.
    Platform::Task<UnlockHintResponseDto> UnlockTip(std::string elementName);

private:
    std::shared_ptr<AuthorizeHttpService> _httpService;
};
