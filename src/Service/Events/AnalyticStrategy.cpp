/*
 * Turns game signals into analytics events: a merge is named after its outcome and carries the
 * joined parent names and the result's name, and an opened popup is named after the popup. The
 * helpers build the texts, and the two methods only send them.
 */
#include "Service/Events/AnalyticStrategy.h"

#include <stdexcept>
#include <string>

#include "Platform/Firebase/Analytics.h"

using Platform::Firebase::Parameter;

namespace {

// The switch has no default; a value outside the three throws, and since Merge calls this first,
// nothing has been logged by then.
std::string EventNameOf(CombinationResult result) {
    switch (result) {
    case CombinationResult::Success:
        return "successful_combination";
    case CombinationResult::Nothing:
        return "empty_combination";
    case CombinationResult::Duplicate:
        return "duplicate_combination";
    }
    throw std::out_of_range("CombinationResult " + std::to_string(static_cast<int>(result)) +
                            " is out of range");
}

// Keeps the order of the list, as in "Water + Fire"; an empty list gives an empty text. The
// pointers must not be null.
std::string JoinNames(const std::vector<std::shared_ptr<Element>>& elements) {
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) joined += " + ";
        joined += elements[i]->Name;
    }
    return joined;
}

// Popup names are identifiers; only ASCII letters change case.
std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

AnalyticStrategy::AnalyticStrategy(std::shared_ptr<Platform::Firebase::Analytics> analytics)
    : _analytics(std::move(analytics)) {}

void AnalyticStrategy::Merge(const MergeSignal& mergeSignal) {
    const std::string eventName = EventNameOf(mergeSignal.CombinationResult);
    Parameter elements{"elements", JoinNames(mergeSignal.Parents)};
    Parameter result{"result", {}};
    // Without a result element the parameter is still sent, with its default value.
    if (mergeSignal.ResultElement) result.value = mergeSignal.ResultElement->Name;
    _analytics->LogEvent(eventName, {std::move(elements), std::move(result)});
    // Sent in addition to the outcome event, not in its place.
    if (mergeSignal.IsFirstEver) _analytics->LogEvent("new_global_element");
}

void AnalyticStrategy::PopupOpened(const PopupOpenedSignal& popupOpenedSignal) {
    // A popup named "Settings" is logged as "settings_opened".
    _analytics->LogEvent(ToLower(popupOpenedSignal.PopupName) + "_opened");
}
