#pragma once
// What a picture store needs from the container: the HTTP transport, the renderer's textures, the
// preferences and cloud storage.
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/CloudStorage.h"
#include "Platform/UI/UIContext.h"
#include "Service/Icons/IconService.h"

// The texture maker does not keep the UI context: it belongs to the runtime, and a store held by a
// waiting task may outlive both.
inline IconService::Services PictureStoreServices(Platform::DiContainer& c) {
    std::weak_ptr<Platform::UIContext> weakUi = c.Resolve<Platform::UIContext>();
    return {c.Resolve<IHttpTransport>(),
            [weakUi](const Platform::ImageData& image) -> std::shared_ptr<Platform::Texture> {
                const auto ui = weakUi.lock();
                Platform::IRenderer* renderer = ui ? ui->Renderer() : nullptr;
                return renderer ? renderer->CreateTexture(image) : nullptr;
            },
            c.Resolve<Platform::PlayerPrefs>(), c.Resolve<Platform::Firebase::CloudStorage>()};
}
