#pragma once
// The player account over a held backend transport on the popup test scene: requests wait until the
// test answers them (in any order) unless answers are queued, the sign-in and SDK stand-ins are the
// test's, and the registration and privacy popups open through the scene's hub.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Platform/Browser/Browser.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/SignIn/PlayGamesPlatform.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Service/App/ApplicationService.h"
#include "Service/Backend/HttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/User/UserService.h"
#include "support/FakeHttpTransport.h"
#include "support/HeldHttpTransport.h"
#include "support/PlayerRecords.h"
#include "support/PopupTestScene.h"

namespace TestSupport {

// A 200 answer whose body is the JSON of a player record with this id and energy.
inline Platform::HttpResponse PlayerAnswer(const std::string& id, int energy = 100) {
    return TestSupport::Answer(200, PlayerJson(MakePlayer(id, energy)));
}

class AccountTestScene {
public:
    static constexpr const char* BaseUrl = "https://backend.test/";

    // `drawTo` draws the scene at `screenSize` (for pictures of the popups); none: nothing is drawn.
    // `bind` adds the test's own bindings before the container starts.
    explicit AccountTestScene(Platform::IRenderer* drawTo = nullptr,
                              Platform::Vector2 screenSize = {1080, 1920},
                              const std::function<void(Platform::DiContainer&)>& bind = {})
        : scene(
              [this, &bind](Platform::DiContainer& c) {
                  // Resolves to the UserService binding below, so code that asks for the interface
                  // shares the one instance that `service` holds.
                  c.Bind<IUserService>().FromResolve<UserService>();
                  // The factory reads `application`, which is initialised after `scene`.
                  // UserService must therefore not be resolved while the scene is being
                  // constructed; the constructor body resolves it once the members exist.
                  c.Bind<UserService>()
                      .FromFactory([this](Platform::DiContainer& container) {
                          // Quitting only adds to `quits`, so a test can check it and the process
                          // goes on.
                          UserService::Platforms platforms{auth,     analytics, crashlytics,
                                                           facebook, playGames, [this] { ++quits; }};
                          return std::make_shared<UserService>(
                              std::make_shared<HttpService>(context), applicationRef(),
                              std::make_shared<Platform::Lazy<IPopupOpener>>(container),
                              std::move(platforms));
                      })
                      .AsSingle();
                  c.Bind<Platform::Firebase::Crashlytics>().FromInstance(crashlytics);
                  BindPopup<RegistrationPopup>(c);
                  BindPopup<PrivacyPolicyPopup>(c);
                  c.Bind<Platform::Browser>().FromInstance(browser);
                  c.Bind<PrivacyPolicyPopup::Links>().FromInstance(
                      std::make_shared<PrivacyPolicyPopup::Links>(
                          PrivacyPolicyPopup::Links{"https://docs.test/privacy", "https://docs.test/terms"}));
                  // Comes after the bindings above. `bind` is captured by reference and may be a
                  // temporary, so this lambda must run before the constructor returns.
                  if (bind) bind(c);
              },
              drawTo, screenSize) {
        // Configuration comes before the context, which is built on remoteConfigService, and both
        // come before the service that sends through the context.
        remoteConfigService->Init().Result();
        context->Init();
        service = scene.container.Resolve<UserService>();
    }

    std::string SignIn() { return auth->SignInAnonymouslyAsync().Result().UserId; }
    void Frame() { scene.Frame(); }
    void Advance(double seconds) { scene.Advance(seconds); }
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 30) {
        return scene.RunUntil(predicate, seconds);
    }
    // Paths are relative to the popup layer: "RegistrationPopup/Panel" looks up
    // "RootCanvas/Popups/RegistrationPopup/Panel".
    Platform::SceneObject* Find(const std::string& path) { return scene.Find("RootCanvas/Popups/" + path); }
    // Needs an object at the path, because the result of Find is dereferenced.
    void Tap(const std::string& path) { scene.input.Tap(*Find(path)); }

    // The stand-ins come first: the scene's bindings hand them out.
    std::shared_ptr<HeldHttpTransport> transport = std::make_shared<HeldHttpTransport>();
    std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig =
        std::make_shared<Platform::Firebase::RemoteConfig>();
    std::shared_ptr<RemoteConfigService> remoteConfigService =
        std::make_shared<RemoteConfigService>(remoteConfig, DeploymentSettings{BaseUrl, "c2VjcmV0"});
    // Shared by firebaseService, the request context and UserService, so the three work with the
    // same signed-in player.
    std::shared_ptr<Platform::Firebase::Authentication> auth =
        std::make_shared<Platform::Firebase::Authentication>();
    std::shared_ptr<FirebaseService> firebaseService =
        std::make_shared<FirebaseService>(std::make_shared<Platform::Firebase::FirebaseApp>(), auth,
                                          std::make_shared<Platform::Firebase::AppCheck>());
    // Must stay below the four members it is given: default initialisers run in declaration order,
    // and an earlier place would pass pointers not yet constructed.
    std::shared_ptr<HttpServiceContext> context =
        std::make_shared<HttpServiceContext>(transport, remoteConfigService, firebaseService, auth);
    std::shared_ptr<Platform::Firebase::Analytics> analytics =
        std::make_shared<Platform::Firebase::Analytics>();
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics =
        std::make_shared<Platform::Firebase::Crashlytics>();
    std::shared_ptr<Platform::Facebook::FacebookSdk> facebook =
        std::make_shared<Platform::Facebook::FacebookSdk>();
    std::shared_ptr<Platform::SignIn::PlayGamesPlatform> playGames =
        std::make_shared<Platform::SignIn::PlayGamesPlatform>();
    std::shared_ptr<Platform::Browser> browser = std::make_shared<Platform::Browser>();
    PopupTestScene scene;
    ApplicationService* application =
        &scene.runtime.GetScene().CreateObject("ApplicationService").AddComponent<ApplicationService>();
    std::shared_ptr<UserService> service;
    int quits = 0;

private:
    // The aliasing constructor with an empty owner gives a shared_ptr that points to `application`
    // but owns nothing, so dropping the last copy does not delete a component the scene owns. It
    // does not keep the component alive either.
    std::shared_ptr<IApplicationService> applicationRef() {
        return std::shared_ptr<IApplicationService>(std::shared_ptr<IApplicationService>(), application);
    }
};

} // namespace TestSupport
