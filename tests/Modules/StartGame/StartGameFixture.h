/*
 * Assembles the services, scene and canvas a start view needs, so that each test gets a fresh and
 * independent set. The constructor readies the configuration and HTTP context, binds what is
 * injected, starts the container and creates the canvas. A test then calls MakeView, adjusts the
 * public members and moves the clock with Frame or Advance.
 */
#pragma once
// The start view on a manual clock, made from its template under a root canvas, with the common
// configuration answered by a scripted backend and a fresh preferences store.
#include <memory>
#include <string>

#include "Core/Views/RootCanvas.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/InputDriver.h"
#include "Platform/UI/UIContext.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "support/FakeHttpTransport.h"
#include "support/TempDir.h"

namespace TestSupport {

// Declaration order matters: members are built from top to bottom and many take earlier ones, such
// as runtime using renderer, or context using transport. Destruction runs backwards, so dir
// outlasts the preferences file inside it.
class StartGameFixture {
public:
    StartGameFixture()
        : runtime({1080, 1920}, &renderer), ui(Platform::UIContext::Install(runtime)),
          tweens(Platform::SceneTweens::Install(runtime)), input(runtime, ui.Input()) {
        // No frame runs before the result is read, so this counts on Init finishing at once; a
        // failure would surface as an exception from Result.
        auto remoteInit = remoteConfigService->Init();
        remoteInit.Result();
        context->Init();
        // Both bindings come before Start, and the canvas is instantiated after it because it is
        // given the container.
        container.Bind<CommonConfigService>().FromInstance(commonConfigService);
        container.Bind<Platform::PlayerPrefs>().FromInstance(prefs);
        container.Start();
        rootCanvas = Platform::InstantiateTemplate<RootCanvas>(RootCanvas::MakeTemplate(runtime.GetScene()),
                                                               nullptr, container);
    }

    // The view, made now; it starts in the next frame.
    StartGameUIView& MakeView() {
        // The scene owns the view and this is a plain pointer. A second call would replace the
        // pointer but leave the first view in the scene.
        view = Platform::InstantiateTemplate<StartGameUIView>(StartGameUIView::MakeTemplate(),
                                                              rootCanvas->ContentParent(), container);
        return *view;
    }
    // The raw literal leaves two objects open and the last piece closes them: 240000 yields
    // "global_stats": {"elements_total": 240000}}. Call it before the configuration service's
    // Init, which needs the answer.
    void AnswerCommonConfig(int elementsTotal) {
        transport->fallback = Answer(200, R"({"categories": [], "global_stats": {"elements_total": )" +
                                              std::to_string(elementsTotal) + "}}");
    }
    // The rate is read on each call, so a changed target takes effect at once; at 60 a frame lasts
    // 1/60 s.
    void Frame() { runtime.Advance(1.0 / runtime.TargetFrameRate()); }
    void Advance(double seconds) { runtime.Advance(seconds); }
    double Now() { return runtime.Tasks().FrameTime(); }

    TempDir dir;
    Platform::NullRenderer renderer;
    Platform::Runtime runtime;
    Platform::UIContext& ui;
    Platform::TweenManager& tweens;
    Platform::InputDriver input;
    Platform::DiContainer container;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir / "prefs.sqlite");
    std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
    std::shared_ptr<Platform::Firebase::Authentication> auth =
        std::make_shared<Platform::Firebase::Authentication>();
    std::shared_ptr<RemoteConfigService> remoteConfigService =
        std::make_shared<RemoteConfigService>(std::make_shared<Platform::Firebase::RemoteConfig>(),
                                              DeploymentSettings{"https://backend.test/", "credential"});
    std::shared_ptr<FirebaseService> firebaseService =
        std::make_shared<FirebaseService>(std::make_shared<Platform::Firebase::FirebaseApp>(), auth,
                                          std::make_shared<Platform::Firebase::AppCheck>());
    std::shared_ptr<HttpServiceContext> context =
        std::make_shared<HttpServiceContext>(transport, remoteConfigService, firebaseService, auth);
    // The user service is null, so requests made through this chain cannot rely on a user. prefs
    // is the same object the container hands out, so values written by either side are seen by the
    // other.
    std::shared_ptr<CommonConfigService> commonConfigService = std::make_shared<CommonConfigService>(
        std::make_shared<CommonBackendService>(
            std::make_shared<AuthorizeHttpService>(context, std::shared_ptr<IUserService>())),
        prefs);
    RootCanvas* rootCanvas = nullptr;
    // Null until MakeView is called, and not reset when the view is destroyed.
    StartGameUIView* view = nullptr;
};

} // namespace TestSupport
