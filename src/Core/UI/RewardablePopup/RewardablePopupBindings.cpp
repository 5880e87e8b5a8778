/*
 * Registers three single instances in the container: the reward popup factory, the element pack
 * factory and the opener that services use. The first two wrap a plain template-based factory in
 * one that adds behaviour to the popups it makes. Nothing is built here; the lambdas run when a
 * binding is resolved.
 */
#include "Core/UI/RewardablePopup/RewardablePopupBindings.h"

#include "Core/UI/ElementPack/ElementPackPopup.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/RewardablePopup/RewardablePopupOpener.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Lazy.h"

using namespace Platform;

void BindRewardablePopup(DiContainer& container) {
    // One factory for the run: the claims it runs outlive their popups.
    container.Bind<IBasePopupFactory<RewardablePopupView>>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<IBasePopupFactory<RewardablePopupView>> {
            return std::make_shared<RewardablePopupFactory>(
                std::make_shared<BasePopupFactory<RewardablePopupView>>(c,
                                                                        RewardablePopupView::MakeTemplate()));
        })
        .AsSingle();
    container.Bind<IElementPackPopupFactory>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<IElementPackPopupFactory> {
            // Resolved when the first adding runs, then followed by reference: the panel may go first.
            auto lazy = std::make_shared<Lazy<FlexElementPanelView>>(c);
            auto panel = std::make_shared<ObjectRef<FlexElementPanelView>>();
            // The first call resolves the panel and stores a reference to it; later calls only
            // read that reference, which is null once the panel is gone. Both captures are shared
            // pointers, so copies of the function see the same state.
            auto find = [lazy, panel]() -> FlexElementPanelView* {
                if (!lazy->IsResolved()) *panel = lazy->Value().get();
                return panel->Get();
            };
            return std::make_shared<ElementPackPopupFactory>(
                std::make_shared<BasePopupFactory<ElementPackPopup>>(c, ElementPackPopup::MakeTemplate()),
                std::move(find));
        })
        .AsSingle();
    container.Bind<IRewardablePopupOpener>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<IRewardablePopupOpener> {
            // The hub is handed over as a bare pointer; the opener keeps it as an object reference
            // and checks it at each opening.
            return std::make_shared<RewardablePopupOpener>(c.Resolve<PopupHub>().get());
        })
        .AsSingle();
}
