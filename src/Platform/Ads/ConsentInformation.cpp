#include "Platform/Ads/ConsentInformation.h"

namespace Platform::Ads {

void ConsentInformation::ShowPrivacyOptionsForm(
    const std::function<void(std::optional<std::string>)>& onDismissed) {
    ++_formsShown;
    _status = statusAfterForm;
    if (onDismissed) onDismissed(formError);
}

} // namespace Platform::Ads
