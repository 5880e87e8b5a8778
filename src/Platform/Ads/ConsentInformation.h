#pragma once
// Stand-in for the ads consent platform: whether privacy options must be offered, and the privacy
// options form. The test surface decides the status and how the form ends.
#include <functional>
#include <optional>
#include <string>

namespace Platform::Ads {

enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };

class ConsentInformation {
public:
    PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const { return _status; }
    // Shows the form; the callback gets the form's error, none when it was dismissed normally. The
    // status becomes statusAfterForm.
    void ShowPrivacyOptionsForm(const std::function<void(std::optional<std::string>)>& onDismissed);

    // Test surface.
    void SetStatus(PrivacyOptionsRequirement status) { _status = status; }
    PrivacyOptionsRequirement statusAfterForm = PrivacyOptionsRequirement::Required;
    std::optional<std::string> formError;
    int FormsShown() const { return _formsShown; }

private:
    PrivacyOptionsRequirement _status = PrivacyOptionsRequirement::NotRequired;
    int _formsShown = 0;
};

} // namespace Platform::Ads
