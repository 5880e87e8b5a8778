#pragma once
// A root canvas, a popup hub and the container popups are made through, on a manual clock with
// tweens and scripted input; PopupOpenedSignal names are recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/InputDriver.h"
#include "Platform/UI/UIContext.h"
#include "Service/Events/PopupOpenedSignal.h"
#include "support/FakeSoundService.h"

namespace TestSupport {

class PopupTestScene {
public:
    // `bind` adds the test's own bindings before the container starts.
    // `drawTo` draws the scene (for pictures of it); none: nothing is drawn.
    explicit PopupTestScene(const std::function<void(Platform::DiContainer&)>& bind = {},
                            Platform::IRenderer* drawTo = nullptr,
                            Platform::Vector2 screenSize = {1080, 1920})
        : runtime(screenSize, drawTo ? drawTo : &renderer), ui(Platform::UIContext::Install(runtime)),
          tweens(Platform::SceneTweens::Install(runtime)), input(runtime, ui.Input()),
          sound(std::make_shared<FakeSoundService>()), bus(std::make_shared<Platform::SignalBus>(container)) {
        rootCanvas =
            RootCanvas::MakeTemplate(runtime.GetScene())(nullptr, container)->GetComponent<RootCanvas>();
        offlineFactory =
            std::make_shared<BasePopupFactory<OfflinePopup>>(container, OfflinePopup::MakeTemplate());
        container.Bind<RootCanvas>().FromSceneObject(rootCanvas);
        container.Bind<ISoundService>().FromInstance(sound);
        container.Bind<Platform::SignalBus>().FromInstance(bus);
        bus->DeclareSignal<PopupOpenedSignal>();
        subscription = bus->Subscribe<PopupOpenedSignal>(
            [this](const PopupOpenedSignal& signal) { opened.push_back(signal.PopupName); });
        if (bind) bind(container);
        // Made with the popup factories the test bound, as the game's own binding makes it.
        hub = &runtime.GetScene()
                   .CreateObject("PopupHub")
                   .AddComponent<PopupHub>(rootCanvas, bus, offlineFactory,
                                           container.TryResolve<BasePopupFactory<RegistrationPopup>>(),
                                           container.TryResolve<BasePopupFactory<PrivacyPolicyPopup>>(),
                                           container.TryResolve<BasePopupFactory<SettingsPopup>>(),
                                           container.TryResolve<BasePopupFactory<DeleteUserPopupView>>());
        container.Bind<PopupHub>().FromSceneObject(hub);
        container.Start();
    }

    void Frame() { runtime.Advance(1.0 / runtime.TargetFrameRate()); }
    void Advance(double seconds) { runtime.Advance(seconds); }
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 30) {
        return runtime.RunUntil(predicate, maxSeconds);
    }
    double Now() { return runtime.Tasks().FrameTime(); }
    Platform::SceneObject* Find(const std::string& path) { return runtime.GetScene().Find(path); }
    std::size_t PopupCount() const { return rootCanvas->PopupParent()->ChildCount(); }

    Platform::NullRenderer renderer;
    Platform::Runtime runtime;
    Platform::UIContext& ui;
    Platform::TweenManager& tweens;
    Platform::InputDriver input;
    Platform::DiContainer container;
    std::shared_ptr<FakeSoundService> sound;
    std::shared_ptr<Platform::SignalBus> bus;
    Platform::Subscription subscription;
    RootCanvas* rootCanvas = nullptr;
    PopupHub* hub = nullptr;
    std::shared_ptr<BasePopupFactory<OfflinePopup>> offlineFactory;
    std::vector<std::string> opened;
};

} // namespace TestSupport
