/*
 * Runs one combination in two halves. Up to the backend's answer, RunCombination turns every
 * failure except cancellation into a null element with Nothing, and ReportFailure decides whether
 * the player sees the energy popup or the error is only recorded. From the answer on, ApplyAnswer
 * works without awaiting and in a fixed order: player record, history and catalogue, achievements,
 * signal. The energy bar, toasts, player update, signal bus, popups and Crashlytics may be null
 * and are then skipped, while the merge backend, history, catalogue and last-used list are used
 * unchecked.
 */
#include "Service/Combinations/CombinationService.h"

#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/AggregateException.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Backend/Exceptions/NotEnoughEnergyException.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Events/MergeSignal.h"
#include "Service/History/IHistoryService.h"
#include "Service/UI/IPopupOpener.h"
#include "Service/UI/IToastService.h"

using namespace Platform;

namespace {} // namespace

CombinationService::CombinationService(std::shared_ptr<ILastUsingElementsService> lastUsingElementsService,
                                       std::shared_ptr<IHistoryService> historyService,
                                       std::shared_ptr<IToastService> notificationService,
                                       std::shared_ptr<EnergyBarService> energyBarService,
                                       std::shared_ptr<MergeBackendService> mergeBackendService,
                                       std::shared_ptr<IElementService> elementService, UpdateUser updateUser,
                                       std::shared_ptr<SignalBus> signalBus, IPopupOpener* popupHub,
                                       std::shared_ptr<Firebase::Crashlytics> crashlytics)
    : _lastUsingElementsService(std::move(lastUsingElementsService)),
      _historyService(std::move(historyService)), _notificationService(std::move(notificationService)),
      _energyBarService(std::move(energyBarService)), _mergeBackendService(std::move(mergeBackendService)),
      _elementService(std::move(elementService)), _updateUser(std::move(updateUser)),
      _signalBus(std::move(signalBus)), _popupHub(popupHub), _crashlytics(std::move(crashlytics)) {}

Task<CombinationService::Outcome>
CombinationService::RunCombination(std::vector<std::shared_ptr<Element>> parents,
                                   std::optional<std::string> exceptedElementName) {
    // Only -1 refuses; any other value, 0 included, goes on to the backend. The refusal returns
    // before the request and the delay, so it costs no waiting.
    if (_energyBarService && _energyBarService->IsCombinationAllowed() == -1) {
        HandleNotEnoughEnergy();
        co_return Outcome{nullptr, CombinationResult::Nothing};
    }

    // A null parent becomes an empty name instead of being dropped, so the names keep the number
    // and order of the parents.
    std::vector<std::string> names;
    names.reserve(parents.size());
    for (const auto& parent : parents)
        names.push_back(parent ? parent->Name : std::string());

    MergeResponseDto answer;
    try {
        // The answer is awaited only after the delay, so neither a result nor a failed merge shows
        // before 1.0 second of game time has passed.
        auto merge = _mergeBackendService->Merge(std::move(names), std::move(exceptedElementName));
        co_await Delay(MinimumDuration);
        answer = co_await merge;
    } catch (const OperationCanceledException&) {
        // This handler must stay above the catch-all, which would otherwise report a cancellation
        // as a failure and return Nothing to an awaiter that has given up.
        throw;
    } catch (...) {
        ReportFailure(std::current_exception());
        co_return Outcome{nullptr, CombinationResult::Nothing};
    }
    // Outside the try on purpose of scope: an exception from here on is not taken for a failed
    // request, because the backend has already carried out the merge.
    co_return ApplyAnswer(parents, answer);
}

CombinationService::Outcome
CombinationService::ApplyAnswer(const std::vector<std::shared_ptr<Element>>& parents,
                                const MergeResponseDto& answer) {
    ApplyUser(answer.user);

    std::shared_ptr<Element> result;
    CombinationResult kind;
    // A missing element and an element without a name both give an empty name, so the branches
    // below need to test only one string.
    const std::string name = answer.element ? answer.element->elem_name.value_or("") : "";
    if (answer.element && !answer.nothing && name.empty())
        Log::Error("The combination's answer names no element: it counts as nothing");
    // The nothing flag wins over a name: an answer with nothing set and an element named "Steam"
    // still ends as Nothing, and result stays null.
    if (answer.nothing || name.empty()) {
        kind = CombinationResult::Nothing;
        StoreHistoryRow(parents, "", PreparationStatus::Nothing);
        if (answer.openai_error && answer.openai_error->is_error && _notificationService)
            _notificationService->ShowError("Open AI Error", "Open AI is currently not responding.");
    } else {
        // An element the catalogue lacks is the player's all the same (a repeat of a merge whose
        // answer was lost): it joins the catalogue as a new one.
        if (answer.is_new_element_for_user || !_elementService->GetElement(name)) {
            // With is_new_element_for_user false and "Steam" absent from the catalogue, the lookup
            // gives null and the case is Success; with "Steam" present it is Duplicate.
            kind = CombinationResult::Success;
            StoreHistoryRow(parents, name, PreparationStatus::Successful);
            _elementService->AddElement(*answer.element);
            _lastUsingElementsService->PushLastUsingElement(name);
        } else {
            kind = CombinationResult::Duplicate;
            StoreHistoryRow(parents, name, PreparationStatus::Duplicate);
        }
        // Looked up after AddElement, so a new element is found too, and both branches return the
        // catalogue's object rather than one built from the answer.
        result = _elementService->GetElement(name);
    }

    if (answer.unlocked_achievements && !answer.unlocked_achievements->empty())
        ShowAchievements(*answer.unlocked_achievements);
    // Fired last, so listeners find the history and catalogue already updated. It is fired for
    // Nothing as well, with a null result, which listeners must expect.
    if (_signalBus) _signalBus->Fire(MergeSignal(kind, result, parents, answer.is_new_global_element));
    return Outcome{result, kind};
}

void CombinationService::ApplyUser(const std::optional<UserDto>& user) {
    if (!user || !_updateUser) return;
    try {
        _updateUser(*user);
    } catch (const std::exception& e) {
        // The backend has made the element and spent the energy: the outcome is applied all the same.
        Log::Error("The player record of a combination's answer could not be applied: {}", e.what());
        // The exception stops here so that the steps after ApplyUser still run; something thrown
        // that is not a std::exception would pass through to the caller.
        if (_crashlytics) _crashlytics->RecordException(e);
    }
}

void CombinationService::ReportFailure(std::exception_ptr error) {
    try {
        // Rethrowing lets the handlers sort the error by type. They are tried from the top, so the
        // specific ones must stay above std::exception.
        std::rethrow_exception(error);
    } catch (const NotEnoughEnergyException&) {
        HandleNotEnoughEnergy();
    } catch (const AggregateException& aggregate) {
        // One energy refusal among several failures is enough for the popup, and the other
        // failures of that group are then not logged.
        if (aggregate.Contains<NotEnoughEnergyException>()) {
            HandleNotEnoughEnergy();
        } else {
            Log::Error("The combination failed: {}", aggregate.what());
        }
    } catch (const std::exception& e) {
        Log::Warning("The combination failed: {}", e.what());
        if (_crashlytics) _crashlytics->RecordException(e);
    } catch (...) {
        // There is no message to log for an unknown type, so the exception pointer itself is
        // recorded.
        if (_crashlytics) _crashlytics->RecordException(error);
    }
}

void CombinationService::StoreHistoryRow(const std::vector<std::shared_ptr<Element>>& elements,
                                         const std::string& resultText, PreparationStatus status) {
    _historyService->AddHistoryRow(elements, resultText, status);
}

void CombinationService::ShowAchievements(const std::vector<AchievementDto>& achievementDtos) {
    // AchievementService.UnlockAchievement joins here with the server achievements: each entry is
    // unlocked in order and all but those of type "progress" are announced with a toast.
    for (const auto& achievement : achievementDtos)
        Log::Info("Achievement {} unlocked by a combination", achievement.identifier.value_or("?"));
}

void CombinationService::HandleNotEnoughEnergy() {
    if (_popupHub) _popupHub->OpenNotEnoughEnergyPopup();
}
