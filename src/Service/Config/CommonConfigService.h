#pragma once
// The common configuration every player shares, fetched once during loading: achievements, levels,
// categories sorted by name (their positions are the category indexes the element cache stores), world
// totals, the small-icon address template and the hint and blueprint prices.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Task.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/Dto/CommonConfigDto.h"

class CommonConfigService {
public:
    static constexpr std::string_view DiscoveredElementsKey = "DiscoveredElements";
    // The world's element count is remembered for the start screen only above this.
    static constexpr int DiscoveredElementsThreshold = 12000;
    static constexpr std::string_view ElementNamePlaceholder = "{elem_name}";

    CommonConfigService(std::shared_ptr<CommonBackendService> commonBackendService,
                        std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    // Fetches the record once; a failure (of the request, of a listener, or a record without
    // categories) leaves the service without a record for the loading step's retry.
    Platform::Task<> Init();
    bool IsInitialized() const { return _isInitialized; }

    // Every read before the record has arrived throws std::logic_error; the OnConfigUpdated listeners may
    // read. Absent lists read as empty.
    const std::vector<AchievementDto>& Achievements() const;
    const std::vector<LevelDto>& LevelDtos() const;
    const std::vector<CategoryDto>& Categories() const;
    const std::optional<GlobalStatsDto>& GlobalStats() const;
    const std::optional<::ElementsHintCost>& ElementsHintCost() const;
    // The small-icon template with every "{elem_name}" replaced by the name, encoded as a path segment.
    std::string GetImageTemplateSmall(std::string_view elementName) const;

    // Raised once per successful Init, before the categories are sorted.
    Platform::Event<> OnConfigUpdated;

private:
    // Keeps the record, tells the listeners, remembers the world's count and sorts the categories.
    void Apply(CommonConfigDto config);
    const CommonConfigDto& Config() const;

    std::shared_ptr<CommonBackendService> _commonBackendService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::optional<CommonConfigDto> _commonConfigDto;
    bool _isInitialized = false;
};
