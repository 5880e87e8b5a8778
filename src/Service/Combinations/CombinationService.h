#pragma once
// The game's core operation: two to four elements in, Success (an element new to the player),
// Duplicate (one the player owns) or Nothing out. Checks energy, sends the combination to "merge",
// applies the answer's player record, records a history row, adds a new element to the catalogue and
// the last-used list and announces the combination with MergeSignal.
//
// An answered combination is never lost here: when the answer's player record cannot be applied, the
// error is logged and reported and the element outcome is applied all the same. A refusal or a
// failure of the request ends as (none, Nothing) with no history row and no signal; an energy refusal
// (also wrapped among several failures) opens the not-enough-energy popup. Failures after the answer
// has been applied (a new element whose cache record cannot be built) reach the caller.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Combinations/CombinationResult.h"
#include "Service/Elements/Element.h"
#include "Service/History/PreparationStatus.h"

namespace Platform {
class SignalBus;
namespace Firebase {
class Crashlytics;
}
} // namespace Platform

class EnergyBarService;
class IElementService;
class IHistoryService;
class ILastUsingElementsService;
class IUserService;
class MergeBackendService;
class IToastService;
class IPopupOpener;

class CombinationService {
public:
    using Outcome = std::pair<std::shared_ptr<Element>, CombinationResult>;
    // Applies a player record that a backend answer carried (the account service's UpdateUser);
    // throws when the record cannot be converted.
    using UpdateUser = std::function<void(const UserDto&)>;

    static constexpr double MinimumDuration = 1.0; // seconds of game time

    CombinationService(std::shared_ptr<ILastUsingElementsService> lastUsingElementsService,
                       std::shared_ptr<IHistoryService> historyService,
                       std::shared_ptr<IToastService> notificationService,
                       std::shared_ptr<EnergyBarService> energyBarService,
                       std::shared_ptr<MergeBackendService> mergeBackendService,
                       std::shared_ptr<IElementService> elementService, UpdateUser updateUser,
                       std::shared_ptr<Platform::SignalBus> signalBus, IPopupOpener* popupHub,
                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

    // Takes at least one second of game time when the backend is asked.
    Platform::Task<Outcome> RunCombination(std::vector<std::shared_ptr<Element>> parents,
                                           std::optional<std::string> exceptedElementName);
    // Applies an answer of "merge" to the player record, the history, the catalogue and the last-used
    // list, unlocks its achievements and fires MergeSignal.
    Outcome ApplyAnswer(const std::vector<std::shared_ptr<Element>>& parents, const MergeResponseDto& answer);
    void StoreHistoryRow(const std::vector<std::shared_ptr<Element>>& elements, const std::string& resultText,
                         PreparationStatus status);
    void ShowAchievements(const std::vector<AchievementDto>& achievementDtos);
    void HandleNotEnoughEnergy();

    // A combination in flight ends with the service (its awaiter gets OperationCanceledException).
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    void ReportFailure(std::exception_ptr error);
    void ApplyUser(const std::optional<UserDto>& user);

    std::shared_ptr<ILastUsingElementsService> _lastUsingElementsService;
    std::shared_ptr<IHistoryService> _historyService;
    std::shared_ptr<IToastService> _notificationService;
    std::shared_ptr<EnergyBarService> _energyBarService;
    std::shared_ptr<MergeBackendService> _mergeBackendService;
    std::shared_ptr<IElementService> _elementService;
    UpdateUser _updateUser;
    std::shared_ptr<Platform::SignalBus> _signalBus;
    IPopupOpener* _popupHub;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    Platform::TaskScope _tasks; // last: a combination in flight ends before the members it uses
};
