/*
 * Simulates the consent forms: calls answer their callback with results set beforehand in the
 * members, at once or, for a held consent form, when CloseConsentForm is called.
 */
#include "Platform/Ads/ConsentInformation.h"

#include <utility>

namespace Platform::Ads {

void ConsentInformation::Update(const ConsentRequestParameters&, const ErrorCallback& onUpdated) {
    ++_updates;
    if (onUpdated) onUpdated(updateError);
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) {
    if (!consentRequired) {
        if (onDismissed) onDismissed(std::nullopt);
        return;
    }
    ++_consentForms;
    if (holdConsentForm) {
        _heldForm = std::move(onDismissed);
        return;
    }
    if (onDismissed) onDismissed(consentFormError);
}

bool ConsentInformation::CloseConsentForm() {
    if (!_heldForm) return false;
    // Emptied before the call, so a new form held from within the callback isn't wiped.
    const auto callback = std::exchange(_heldForm, nullptr);
    callback(consentFormError);
    return true;
}

void ConsentInformation::ShowPrivacyOptionsForm(
    const std::function<void(std::optional<std::string>)>& onDismissed) {
    ++_formsShown;
    // Set first, so the callback already finds the new status.
    _status = statusAfterForm;
    if (onDismissed) onDismissed(formError);
}

} // namespace Platform::Ads
