/*
 * Checks that the texture maker handed out by PictureStoreServices works while the container's
 * UIContext is alive and returns null once it is gone. The services are copied out of an inner
 * scope, the runtime and container end there, and the same function is then called again.
 */
#include <gtest/gtest.h>

#include "Platform/Firebase/CloudStorage.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "Service/Icons/PictureStoreServices.h"
#include "support/FakeHttpTransport.h"
#include "support/TempDir.h"

using namespace Platform;

// A store held by a task that is still waiting may outlive the game's runtime.
TEST(PictureStoreServices, TexturesComeFromTheRuntimesRendererWhileItsUiContextLivesAndNeverKeepIt) {
    TestSupport::TempDir dir;
    // Declared outside the inner scope, so it outlives the runtime that holds its address.
    NullRenderer renderer;
    const ImageData image{2, 2, std::vector<std::uint8_t>(16, 255)};
    IconService::Services services;
    // Watches the context without owning it, so a strong reference kept inside the services would
    // show up as a pointer that never expires.
    std::weak_ptr<UIContext> ui;
    {
        Runtime runtime({1080, 1920}, &renderer);
        auto context = std::make_shared<UIContext>(runtime);
        ui = context;
        DiContainer container;
        // Moving the pointer in leaves no local owner behind.
        container.Bind<UIContext>().FromInstance(std::move(context));
        container.Bind<IHttpTransport>().FromInstance(std::make_shared<TestSupport::FakeHttpTransport>());
        container.Bind<PlayerPrefs>().FromInstance(std::make_shared<PlayerPrefs>(dir / "prefs.sqlite"));
        container.Bind<Firebase::CloudStorage>().FromInstance(
            std::make_shared<Firebase::CloudStorage>(std::make_shared<HttpClient>(), ""));
        container.Start();
        services = PictureStoreServices(container);
        EXPECT_NE(services.makeTexture(image), nullptr);
    }
    ASSERT_TRUE(ui.expired()) << "the UI context ends with its runtime and container";
    EXPECT_EQ(services.makeTexture(image), nullptr);
}
