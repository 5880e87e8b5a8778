/*
 * Wires the backend client into the container as a chain: HttpClient feeds the transport, the
 * transport feeds one shared context, and the HTTP services and per-area services are built on
 * that context. Each factory resolves its dependencies inside its lambda, so nothing is built
 * while BindBackend registers the bindings. The last statement hooks HttpService into application
 * start.
 */
#include "Service/Backend/BackendBindings.h"

#include "Platform/Di/Lazy.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Http/HttpClient.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Backend/HttpClientTransport.h"
#include "Service/Backend/HttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// A backend service made from its own authorised HTTP client, single, on request.
template <class Service> void BindBackendService(DiContainer& container) {
    // Fits only a service whose constructor takes nothing but the authorised client; one that
    // needs more has to be bound by hand, as CatalogBackendService is below.
    container.Bind<Service>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<Service>(c.Resolve<AuthorizeHttpService>()); })
        .AsSingle();
}

} // namespace

void BindBackend(DiContainer& container) {
    // The backend client: every consumer gets its own HttpService over one shared context, which
    // holds the base address and credential that the "Internet" loading step reads.
    container.Bind<IHttpTransport>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<HttpClientTransport>(c.Resolve<HttpClient>()); })
        .AsSingle();
    // Must stay single: with one context per consumer, what the loading step reads through its own
    // HttpService would not reach the other services.
    container.Bind<HttpServiceContext>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<HttpServiceContext>(
                c.Resolve<IHttpTransport>(), c.Resolve<RemoteConfigService>(), c.Resolve<FirebaseService>(),
                c.Resolve<Firebase::Authentication>());
        })
        .AsSingle();
    container.Bind<HttpService>().FromFactory(
        [](DiContainer& c) { return std::make_shared<HttpService>(c.Resolve<HttpServiceContext>()); });
    container.Bind<AuthorizeHttpService>().FromFactory([](DiContainer& c) {
        // The user service is looked up when the callback runs, not while the client is built, so
        // building a client does not itself require a user service. The lambda shares ownership of
        // the Lazy, which therefore lives as long as the callback does.
        auto userService = std::make_shared<Lazy<IUserService>>(c);
        return std::make_shared<AuthorizeHttpService>(c.Resolve<HttpServiceContext>(),
                                                      [userService] { return userService->Value(); });
    });
    BindBackendService<MergeBackendService>(container);
    BindBackendService<ElementsBackendService>(container);
    BindBackendService<CommonBackendService>(container);
    BindBackendService<CollectBackendService>(container);
    // Unlike the lazy lookup above, this resolves the user service as soon as the catalogue
    // service is built.
    container.Bind<CatalogBackendService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CatalogBackendService>(c.Resolve<AuthorizeHttpService>(),
                                                           c.Resolve<IUserService>());
        })
        .AsSingle();
    StartSteps::Of(container).Add(ServiceStart::Http, InitOf<HttpService>());
}
