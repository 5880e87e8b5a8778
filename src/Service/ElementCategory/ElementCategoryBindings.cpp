/*
 * Binds the category service as a single, non-lazy instance and registers its Init as a start
 * step. The factory takes the configuration service and the data folder's path from the container
 * at the moment the instance is made.
 */
#include "Service/ElementCategory/ElementCategoryBindings.h"

#include "Platform/Storage/DataFolder.h"
#include "Service/App/StartSteps.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Icons/PictureStoreServices.h"

using namespace Platform;

void BindElementCategories(DiContainer& container) {
    container.Bind<ElementCategoryService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementCategoryService>(
                c.Resolve<CommonConfigService>(), c.Resolve<DataFolder>()->Path(), PictureStoreServices(c));
        })
        .AsSingle()
        .NonLazy();
    StartSteps::Of(container).Add(ServiceStart::ElementCategories, InitOf<ElementCategoryService>());
}
