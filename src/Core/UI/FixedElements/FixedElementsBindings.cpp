/*
 * Registers three single instances: the group store, the page pool and the context shared by the
 * slots. Services the context needs directly are resolved when it is built, while the desk and the
 * group view factory sit behind Lazy and are resolved on first use. The slots thus reach the rest
 * of the screen through plain functions, without knowing the container.
 */
#include "Core/UI/FixedElements/FixedElementsBindings.h"

#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsTooltips.h"
#include "Core/UI/FixedElements/FixedGroupPageView.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindFixedElements(DiContainer& container) {
    container.Bind<FixedGroupService>()
        .FromFactory([](DiContainer& c) {
            // The store receives a function instead of an id: the user service is resolved at the
            // first call, and the id is read afresh at each one.
            auto user = std::make_shared<Lazy<IUserService>>(c);
            return std::make_shared<FixedGroupService>(c.Resolve<PlayerPrefs>(),
                                                       [user] { return user->Value()->GetUserId(); });
        })
        .AsSingle()
        .NonLazy();
    container.Bind<FixedGroupPageViewPool>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FixedGroupPageViewPool>(
                c, FixedGroupPageView::MakeTemplate(c.Resolve<IElementButtonFactory>()),
                c.Resolve<RootCanvas>()->Object().Transform());
        })
        .AsSingle();
    container.Bind<FixedElementSlotContext>()
        .FromFactory([](DiContainer& c) {
            auto context = std::make_shared<FixedElementSlotContext>();
            context->elementService = c.Resolve<IElementService>();
            context->elementButtonFactory = c.Resolve<IElementButtonFactory>();
            context->soundService = c.Resolve<ISoundService>();
            context->fixedGroupService = c.Resolve<FixedGroupService>();
            // Resolved when a pinned tile is first tapped, so building the context does not
            // require the desk to exist. The shared pointer keeps the Lazy alive inside the
            // copyable std::function.
            auto desk = std::make_shared<Lazy<PreparingDeskView>>(c);
            context->preparingDeskView = [desk] { return desk->Value().get(); };
            auto groups = std::make_shared<Lazy<FixedGroupView::Factory>>(c);
            context->createGroupView = [groups](RectTransform* parent) { return (*groups)->Create(parent); };
            // Both tooltip functions hold the container by reference, so it must outlive the
            // context and any slot that uses it.
            context->showElementTooltip = [&c](FixedElementSlot& slot) { ShowFixedElementTooltip(c, slot); };
            context->showGroupTooltip = [&c](FixedElementSlot& slot) { ShowFixedGroupTooltip(c, slot); };
            return context;
        })
        .AsSingle();
}
