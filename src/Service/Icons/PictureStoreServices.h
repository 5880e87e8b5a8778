#pragma once
// What a picture store needs from the container: the HTTP transport, the renderer's textures, the
// preferences and cloud storage.
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/CloudStorage.h"
#include "Platform/UI/UIContext.h"
#include "Service/Icons/IconService.h"

inline IconService::Services PictureStoreServices(Platform::DiContainer& c) {
    auto ui = c.Resolve<Platform::UIContext>();
    return {c.Resolve<IHttpTransport>(),
            [ui](const Platform::ImageData& image) -> std::shared_ptr<Platform::Texture> {
                Platform::IRenderer* renderer = ui ? ui->Renderer() : nullptr;
                return renderer ? renderer->CreateTexture(image) : nullptr;
            },
            c.Resolve<Platform::PlayerPrefs>(), c.Resolve<Platform::Firebase::CloudStorage>()};
}
