/*
 * Registers the document links from the deployment settings and the two account popups. The links
 * are bound as one shared instance because PrivacyPolicyPopup::InjectServices resolves them from
 * the container.
 */
#include "Core/UI/Registration/AccountPopupBindings.h"

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Service/Config/DeploymentSettings.h"

using namespace Platform;

void BindAccountPopups(DiContainer& container, const DeploymentSettings& settings) {
    container.Bind<PrivacyPolicyPopup::Links>().FromInstance(std::make_shared<PrivacyPolicyPopup::Links>(
        PrivacyPolicyPopup::Links{settings.PrivacyPolicyUrl, settings.TermsOfServiceUrl}));
    BindPopup<RegistrationPopup>(container);
    BindPopup<PrivacyPolicyPopup>(container);
}
