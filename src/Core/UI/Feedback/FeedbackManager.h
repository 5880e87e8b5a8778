#pragma once
// Posts a link to the game on the player's social timeline, signing the player in with the publish
// permission first when needed. Failures only reach the debug log; the player sees the social
// network's own dialogs.
#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform::Facebook {
class FacebookSdk;
struct LoginResult;
struct ShareResult;
} // namespace Platform::Facebook

class PopupHub;

class FeedbackManager : public Platform::Component {
public:
    static constexpr const char* PublishPermission = "publish_actions";
    static constexpr const char* ShareFailedMessage = "Публикация на Facebook отменена или произошла ошибка.";
    static constexpr const char* SharedMessage = "Игра успешно опубликована на Facebook.";
    static constexpr const char* LoginFailedMessage = "Не удалось войти в Facebook.";

    // Settings; only shareLink is used.
    std::string shareLink;
    std::string iOSAppID;
    std::string androidPackageName;

    void Construct(PopupHub* popupHub, std::shared_ptr<Platform::Facebook::FacebookSdk> facebook);

    void ShareGameOnFacebook();

private:
    void ShareCallback(const Platform::Facebook::ShareResult& result);
    void LoginCallback(const Platform::Facebook::LoginResult& result);

    Platform::ObjectRef<PopupHub> _popupHub;
    std::shared_ptr<Platform::Facebook::FacebookSdk> _facebook;
};
