#pragma once
// Stand-in for the ads consent platform: the update of the consent information, the consent form
// shown when consent is required, whether ads may be requested, and the privacy options form of the
// settings screen. The test surface (or the deployment settings, see AdsSettings) decides every
// outcome. Callbacks run before the call returns, as the platform's do once it has its answer; a
// consent form held open answers when CloseConsentForm is called.
#include <functional>
#include <optional>
#include <string>

namespace Platform::Ads {

enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };

// The request of a consent information update; the defaults are what the game sends.
struct ConsentRequestParameters {};

class ConsentInformation {
public:
    using ErrorCallback = std::function<void(std::optional<std::string>)>;

    // The callback gets the update's error message, none when the information was updated.
    void Update(const ConsentRequestParameters& parameters, const ErrorCallback& onUpdated);
    // Shows the consent form when consent is required; the callback gets the form's error message,
    // none when the form was done or not needed.
    void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed);
    bool CanRequestAds() const { return canRequestAds; }

    PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const { return _status; }
    // Shows the form; the callback gets the form's error, none when it was dismissed normally. The
    // status becomes statusAfterForm.
    void ShowPrivacyOptionsForm(const std::function<void(std::optional<std::string>)>& onDismissed);

    // Test surface.
    void SetStatus(PrivacyOptionsRequirement status) { _status = status; }
    PrivacyOptionsRequirement statusAfterForm = PrivacyOptionsRequirement::Required;
    std::optional<std::string> formError;
    int FormsShown() const { return _formsShown; }

    std::optional<std::string> updateError;
    bool consentRequired = false;
    std::optional<std::string> consentFormError;
    bool canRequestAds = true;
    // The consent form stays on screen until CloseConsentForm.
    bool holdConsentForm = false;
    // Ends a held consent form with consentFormError; false when none is on screen.
    bool CloseConsentForm();
    int UpdatesRequested() const { return _updates; }
    int ConsentFormsShown() const { return _consentForms; }

private:
    PrivacyOptionsRequirement _status = PrivacyOptionsRequirement::NotRequired;
    int _formsShown = 0;
    int _updates = 0;
    int _consentForms = 0;
    ErrorCallback _heldForm;
};

} // namespace Platform::Ads
