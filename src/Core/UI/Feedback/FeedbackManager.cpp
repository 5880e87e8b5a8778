/*
 * Shares shareLink straight away when the SDK reports a login, otherwise logs in first and lets
 * LoginCallback start the share again. Both SDK calls answer through callbacks, which log how the
 * attempt ended. Construct has to supply the SDK, or sharing stops with an error in the log.
 */
#include "Core/UI/Feedback/FeedbackManager.h"

#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Log/Log.h"

using namespace Platform;

void FeedbackManager::Construct(PopupHub* popupHub, std::shared_ptr<Facebook::FacebookSdk> facebook) {
    _popupHub = popupHub;
    _facebook = std::move(facebook);
}

void FeedbackManager::ShareGameOnFacebook() {
    if (!_facebook) {
        Log::Error("The share popup has no social SDK to share through");
        return;
    }
    // The SDK may answer after this component is destroyed, so the callbacks test this reference
    // instead of using a raw this.
    const ObjectRef<FeedbackManager> self(this);
    if (_facebook->IsLoggedIn()) {
        _facebook->ShareLink(shareLink, "", "", std::nullopt, [self](const Facebook::ShareResult& result) {
            if (self) self->ShareCallback(result);
        });
        return;
    }
    _facebook->LogInWithPublishPermissions({PublishPermission}, [self](const Facebook::LoginResult& result) {
        if (self) self->LoginCallback(result);
    });
}

void FeedbackManager::ShareCallback(const Facebook::ShareResult& result) {
    if (result.Cancelled || !result.Error.empty()) {
        Log::Info("{}", ShareFailedMessage);
        return;
    }
    Log::Info("{}", SharedMessage);
}

void FeedbackManager::LoginCallback(const Facebook::LoginResult&) {
    // The SDK's login state decides, not the result passed in. On success the second pass takes
    // the logged-in branch and shares.
    if (_facebook->IsLoggedIn()) {
        ShareGameOnFacebook();
        return;
    }
    Log::Info("{}", LoginFailedMessage);
}
