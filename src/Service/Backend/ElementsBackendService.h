#pragma once
// The backend reads of the player's elements (pages, names, by name, details, changes since a time) and
// the element rating. Element names in addresses are percent-encoded, each by itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"

class ElementsBackendService {
public:
    explicit ElementsBackendService(std::shared_ptr<AuthorizeHttpService> httpService);

    // One page after lastElement; none leaves the parameter out, the empty text sends it empty.
    Platform::Task<std::vector<ElementDto>> GetUserElements(int limit,
                                                            std::optional<std::string> lastElement);
    Platform::Task<UserElementsNameDto> GetUserElementsName(int limit,
                                                            std::optional<std::string> lastElement);
    Platform::Task<std::vector<ElementDto>> GetElements(std::vector<std::string> elementName);
    // None when the backend lists no such element.
    Platform::Task<std::optional<ElementExtendDto>> GetElementExtend(std::string elementName);
    Platform::Task<DetailedElementResponseDto> GetDetailedElement(std::string elementName);
    Platform::Task<ElementDifferenceResponseDto> GetElementDifference(ElementDifferenceRequestDto request);
    // Sent up to three times; the answer is dropped and nothing is raised for it.
    Platform::Task<> RateElement(RateElementDto rateElementDto);

private:
    std::string UserPath(const std::string& rest) const;
    static std::string PageQuery(int limit, const std::optional<std::string>& lastElement);

    std::shared_ptr<AuthorizeHttpService> _httpService;
};
