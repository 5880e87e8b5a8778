#pragma once
// The backend side of combining: sends the elements put into the machine to "merge".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/Dto/MergeDto.h"

class MergeBackendService {
public:
    explicit MergeBackendService(std::shared_ptr<AuthorizeHttpService> httpService);

    // exceptedElement: the element the hint tree expects, or none. Raises the backend errors, among them
    // NotEnoughEnergyException.
    Platform::Task<MergeResponseDto> Merge(std::vector<std::string> elements,
                                           std::optional<std::string> exceptedElement);

private:
    std::shared_ptr<AuthorizeHttpService> _httpService;
};
