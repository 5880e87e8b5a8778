/*
 * Loads the common configuration from the backend once and serves parts of it by reference. Init
 * fetches it and Apply stores, announces and sorts it; the getters go through Config, which throws
 * until something is stored. A failure in Apply clears the stored copy, and Init can then be
 * called again.
 */
#include "Service/Config/CommonConfigService.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Http/Url.h"

using namespace Platform;

namespace {

// The static list outlives the call, so the returned reference stays valid even when the optional
// is empty.
template <class T> const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

} // namespace

CommonConfigService::CommonConfigService(std::shared_ptr<CommonBackendService> commonBackendService,
                                         std::shared_ptr<PlayerPrefs> playerPrefs)
    : _commonBackendService(std::move(commonBackendService)), _playerPrefs(std::move(playerPrefs)) {}

Task<> CommonConfigService::Init() {
    if (_isInitialized) co_return;
    auto config = co_await _commonBackendService->GetCommonConfig();
    try {
        Apply(std::move(config));
    } catch (...) {
        // Reads before a successful Init fail, so a failed one keeps nothing.
        _commonConfigDto.reset();
        throw;
    }
    _isInitialized = true;
}

void CommonConfigService::Apply(CommonConfigDto config) {
    // Stored before the listeners run, because the getters they may call would throw without it.
    _commonConfigDto = std::move(config);
    // Listeners see the server's order and the preference not yet written.
    OnConfigUpdated.Invoke();

    const auto& stats = _commonConfigDto->global_stats;
    // The comparison is strict: a total equal to the threshold leaves the preference as it was.
    if (stats && stats->elements_total > DiscoveredElementsThreshold)
        _playerPrefs->SetInt(DiscoveredElementsKey, stats->elements_total);

    auto& categories = _commonConfigDto->categories;
    // Init drops the configuration on this throw, but the listeners have already been called and
    // the preference may already be written.
    if (!categories) throw std::runtime_error("The common configuration has no categories");
    // One fixed ordinal rule, because the element cache file stores positions in this order.
    std::stable_sort(categories->begin(), categories->end(), [](const CategoryDto& a, const CategoryDto& b) {
        // Bytes are compared, so "Zinc" comes before "apple". A missing name counts as empty and
        // goes first, and equal names keep the server's order.
        return a.category.value_or("") < b.category.value_or("");
    });
}

const CommonConfigDto& CommonConfigService::Config() const {
    if (!_commonConfigDto) throw std::logic_error("The common configuration is not loaded yet");
    return *_commonConfigDto;
}

const std::vector<AchievementDto>& CommonConfigService::Achievements() const {
    return OrEmpty(Config().achievements);
}

const std::vector<LevelDto>& CommonConfigService::LevelDtos() const {
    return OrEmpty(Config().levels_table);
}

const std::vector<CategoryDto>& CommonConfigService::Categories() const {
    return OrEmpty(Config().categories);
}

const std::optional<GlobalStatsDto>& CommonConfigService::GlobalStats() const {
    return Config().global_stats;
}

const std::optional<::ElementsHintCost>& CommonConfigService::ElementsHintCost() const {
    return Config().elements_hint_cost;
}

std::string CommonConfigService::GetImageTemplateSmall(std::string_view elementName) const {
    std::string address = Config().image_template_small.value_or("");
    const std::string name = Platform::Url::EncodeSegment(elementName);
    // The search goes on behind the inserted name: with a match at 10 and a 5-character name it
    // resumes at 15. A name that contained the placeholder would otherwise be replaced again
    // without end.
    for (auto at = address.find(ElementNamePlaceholder); at != std::string::npos;
         at = address.find(ElementNamePlaceholder, at + name.size()))
        address.replace(at, ElementNamePlaceholder.size(), name);
    return address;
}
