/*
 * Binds the look config, the tile factory and the tile pool, one of each. Building the pool pulls
 * in the root canvas and the factory, and fills the pool with ready tiles before anyone asks for
 * one.
 */
#include "Core/UI/ElementButton/ElementButtonBindings.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"
#include "Service/App/StartSteps.h"

using namespace Platform;

namespace {

constexpr int InitialPooledTiles = 12;

} // namespace

void BindElementButtons(DiContainer& container) {
    container.Bind<IElementViewConfig>()
        .FromFactory([](DiContainer& c) {
            auto ui = c.Resolve<UIContext>();
            return std::make_shared<ElementViewConfig>(
                [ui](const ImageData& image) -> std::shared_ptr<Texture> {
                    // The renderer is looked up for each texture, not when the config is built;
                    // while there is none, the result is null.
                    IRenderer* renderer = ui ? ui->Renderer() : nullptr;
                    return renderer ? renderer->CreateTexture(image) : nullptr;
                });
        })
        .AsSingle();
    container.Bind<IElementButtonFactory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementButtonFactory>(c, ElementButton::MakeTemplate());
        })
        .AsSingle();
    // The pool's own object under the root canvas, inactive, so parked tiles never draw or take taps.
    container.BindInterfacesAndSelfTo<ElementButtonPool, IElementButtonPool>()
        .FromFactory([](DiContainer& c) {
            auto canvas = c.Resolve<RootCanvas>();
            auto& object = canvas->Object().CreateChild("ElementButtonPool");
            object.Transform().StretchToParent();
            object.SetActive(false);
            auto& pool = object.AddComponent<ElementButtonPool>();
            auto factory = c.Resolve<IElementButtonFactory>();
            pool.Construct(factory);
            // These tiles have no element yet, so they carry the unknown name until one is bound.
            for (int i = 0; i < InitialPooledTiles; ++i)
                pool.initialElementButtons.emplace_back(factory->Create(&object.Transform(), nullptr));
            // The scene object owns the pool component, so the container gets a pointer that does
            // not delete it.
            return Detail::NonOwning(&pool);
        })
        .AsSingle()
        .NonLazy();
    // The pool's Init is entered as a start step here, apart from its construction above.
    StartSteps::Of(container).Add(ServiceStart::ElementButtonPool, InitOf<ElementButtonPool>());
}
