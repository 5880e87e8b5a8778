/*
 * Binds the account service, the display settings and the revenue reporting, each as a single
 * instance. The last two reach the account through IUserService, and the account's own Init is
 * registered as the User start step.
 */
#include "Service/User/AccountBindings.h"

#include "Platform/Di/Lazy.h"
#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/SignIn/PlayGamesPlatform.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/IApplicationService.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/HttpService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/UI/IPopupOpener.h"
#include "Service/User/UserService.h"
#include "Service/UserRevenue/UserRevenueService.h"

using namespace Platform;

void BindAccount(DiContainer& container, std::function<void()> quit) {
    // One instance answers to both names, so a record applied through UserService is announced to
    // those who subscribed through IUserService. The factory holds its own copy of quit, because
    // it can run after BindAccount has returned.
    container.BindInterfacesAndSelfTo<UserService, IUserService>()
        .FromFactory([quit](DiContainer& c) {
            UserService::Platforms platforms{
                c.Resolve<Firebase::Authentication>(),  c.Resolve<Firebase::Analytics>(),
                c.Resolve<Firebase::Crashlytics>(),     c.Resolve<Facebook::FacebookSdk>(),
                c.Resolve<SignIn::PlayGamesPlatform>(), quit};
            // The popup opener goes in as a Lazy made from the container, so building the account
            // service does not itself resolve the opener.
            return std::make_shared<UserService>(c.Resolve<HttpService>(), c.Resolve<IApplicationService>(),
                                                 std::make_shared<Lazy<IPopupOpener>>(c),
                                                 std::move(platforms));
        })
        .AsSingle();
    // NonLazy builds this without waiting for a request, which also brings the account service
    // into being.
    container.Bind<SettingsService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<SettingsService>(c.Resolve<IUserService>(), c.Resolve<PlayerPrefs>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<UserRevenueService>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<UserRevenueService>(c.Resolve<IUserService>()); })
        .AsSingle()
        .NonLazy();

    StartSteps::Of(container).Add(ServiceStart::User, InitOf<UserService>());
}
