/*
 * Registers the recently-used panel's page factory as a single shared instance, so the page
 * template is made once and serves every page.
 */
#include "Core/UI/FlexElements/FlexElementsBindings.h"

#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Platform/Di/DiContainer.h"

using namespace Platform;

void BindFlexElements(DiContainer& container) {
    container.Bind<FlexElementPageView::Factory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FlexElementPageView::Factory>(c, FlexElementPageView::MakeTemplate());
        })
        .AsSingle();
}
