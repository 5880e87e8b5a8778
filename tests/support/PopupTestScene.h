#pragma once
// A root canvas, the game's popup hub and the container popups are made through, on a manual clock
// with tweens and scripted input; PopupOpenedSignal names are recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupBindings.h"
#include "Core/UI/Popup/PopupHub.h"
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
        container.Bind<RootCanvas>().FromSceneObject(rootCanvas);
        container.Bind<ISoundService>().FromInstance(sound);
        container.Bind<Platform::SignalBus>().FromInstance(bus);
        bus->DeclareSignal<PopupOpenedSignal>();
        subscription = bus->Subscribe<PopupOpenedSignal>(
            [this](const PopupOpenedSignal& signal) { opened.push_back(signal.PopupName); });
        // The game's own binding of the hub and the offline popup; the test binds the popups it opens
        // (BindPopup) and replaces what it fakes (Rebind).
        BindPopups(container, runtime.GetScene());
        if (bind) bind(container);
        container.Start();
        hub = container.Resolve<PopupHub>().get();
        offlineFactory = container.Resolve<IBasePopupFactory<OfflinePopup>>();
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
    std::shared_ptr<IBasePopupFactory<OfflinePopup>> offlineFactory;
    std::vector<std::string> opened;
};

} // namespace TestSupport
