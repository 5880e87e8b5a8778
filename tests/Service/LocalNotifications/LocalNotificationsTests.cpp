/*
 * Tests how definitions from remote config become scheduled Android notifications, and how energy,
 * permission, the daily window and opening the app affect them. NotificationScene joins the
 * service to a notification center and preferences kept in a temporary directory, so a test can
 * replace the center or the service and still find the earlier state. Tests that call Start give
 * the definitions to the scene first, run the start-up, and then read what the center has
 * scheduled or displayed.
 */
#include <gtest/gtest.h>

#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/LocalNotifications/AndroidNotificationService.h"
#include "Service/LocalNotifications/NotificationFacade.h"
#include "support/AccountTestScene.h"
#include "support/TempDir.h"

using namespace Platform;
using namespace Platform::Notifications;
using namespace std::chrono;

namespace {

struct NotificationScene : TestSupport::AccountTestScene {
    explicit NotificationScene(std::map<std::string, std::string> definitions = {}, int energy = 100) {
        id = SignIn();
        service->UpdateUser(TestSupport::MakePlayer(id, energy));
        remoteConfig->SetDefaultsAsync(std::move(definitions)).Result();
    }
    // Built on first use from the scene's current members. A test that replaces the center must
    // therefore reset `android` as well, or the old service goes on using the old center.
    AndroidNotificationService& Service() {
        if (!android)
            android = std::make_shared<AndroidNotificationService>(
                service,
                std::shared_ptr<IApplicationService>(std::shared_ptr<IApplicationService>(), application),
                AndroidNotificationService::Platforms{center, prefs, remoteConfig, analytics, crashlytics});
        return *android;
    }
    void Start() {
        // A shared_ptr made from an empty one and a raw pointer owns nothing: the facade uses the
        // scene's service and does not destroy it on return.
        NotificationFacade facade(std::shared_ptr<AndroidNotificationService>(
            std::shared_ptr<AndroidNotificationService>(), &Service()));
        facade.Init().Result();
        // The second Init must add nothing: the tests below still expect one permission request
        // and one scheduled entry per definition.
        facade.Init().Result();
    }
    // Reads the config key back from each notification's intent data, in the center's order, which
    // the tests compare as well.
    std::vector<std::string> ScheduledKeys() const {
        std::vector<std::string> keys;
        for (const auto& n : center->Scheduled())
            keys.push_back(Json::Read<NotificationData>(n.Notification.IntentData)->ConfigKey);
        return keys;
    }

    // Stands before the center and the preferences because members are destroyed in reverse order:
    // the directory goes after the objects whose files lie in it.
    TestSupport::TempDir dir;
    std::shared_ptr<AndroidNotificationCenter> center =
        std::make_shared<AndroidNotificationCenter>(dir.Path() / AndroidNotificationCenter::FileName);
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    std::shared_ptr<AndroidNotificationService> android;
    std::string id;
};

// `extra` is pasted in just before the closing brace, so it must begin with a comma. The window
// spans the day, which keeps the tests from depending on the hour they run at.
std::string Definition(const std::string& type, const std::string& extra = {}) {
    return R"({"type":")" + type +
           R"(","Title":"Come back","Text":"Your lab misses you","StartLocalTime":"00:00:00",)"
           R"("EndLocalTime":"23:59:59","Delay":"01:00:00")" +
           extra + "}";
}

UserEnergy Energy(int current, int max, int refill, int cooldown) {
    UserEnergy energy;
    energy.CurrentEnergy = current;
    energy.MaxRenewableEnergy = max;
    energy.RefreshmentEnergy = refill;
    energy.RefreshmentCooldownSec = cooldown;
    return energy;
}

} // namespace

TEST(LocalNotifications, TheRefillNotificationWaitsUntilEnergyIsFull) {
    struct Case {
        const char* name;
        UserEnergy energy;
        seconds delay; // the definition's Delay afterwards; none scheduled when negative
    };
    // The longer of the definition's Delay and the refill time wins. From 0 to 100 at 1 per 300 s
    // takes 100 * 300 = 30000 s, which replaces the hour; at 10 per 300 s it takes 3000 s and the
    // hour stays. A refill of 0 gives no time to reckon with, so the hour stays there too. 74 and
    // 75 of 100 stand on either side of the limit for scheduling.
    const Case cases[] = {
        {"74 of 100, 5 per 600 s: 3000 s is under the hour", Energy(74, 100, 5, 600), 3600s},
        {"0 of 100, 10 per 300 s: 3000 s", Energy(0, 100, 10, 300), 3600s},
        {"0 of 100, 1 per 300 s: 8 h 20 min", Energy(0, 100, 1, 300), 30000s},
        {"no refill at all", Energy(0, 100, 0, 300), 3600s},
        {"75: nothing is pending", Energy(75, 100, 5, 600), -1s},
    };
    for (const auto& c : cases) {
        NotificationScene n;
        // Init is not run here, so the permission and the channel it would provide are set up by
        // hand.
        n.center->RequestPermission(AndroidNotificationCenter::PostNotificationsPermission);
        n.center->RegisterNotificationChannel({"default_channel", "Default Channel", Importance::High, ""});
        LocalNotification refill;
        refill.Delay = hours(1);
        refill.LocalNotificationId = "0";
        n.Service().ScheduleEnergyRefill(refill, c.energy);
        if (c.delay < 0s) {
            EXPECT_TRUE(n.center->Scheduled().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(duration_cast<seconds>(refill.Delay), c.delay) << c.name;
        ASSERT_EQ(n.center->Scheduled().size(), 1u) << c.name;
        EXPECT_EQ(refill.LocalNotificationId, std::to_string(n.center->Scheduled()[0].Id)) << c.name;
        // From 50 to 100 at 10 per 300 s takes 1500 s, less than either expected delay. `refill`
        // still carries the raised Delay and the id of its first scheduling, by which the earlier
        // notification can be found and cancelled.
        n.Service().ScheduleEnergyRefill(refill, Energy(50, 100, 10, 300));
        EXPECT_EQ(duration_cast<seconds>(refill.Delay), c.delay) << c.name << ": the longer delay is kept";
        EXPECT_EQ(n.center->Scheduled().size(), 1u) << c.name << ": the earlier one was cancelled";
    }
}

TEST(LocalNotifications, TheFireTimeFallsInsideTheDailyWindow) {
    struct Case {
        const char* delayedTo; // now + Delay, local
        const char* fires;
    };
    const Case cases[] = {
        {"2026-05-10T15:00:00", "2026-05-10T15:00:00"}, {"2026-05-10T22:30:00", "2026-05-11T10:00:00"},
        {"2026-05-10T08:00:00", "2026-05-10T10:00:00"}, // before the window opens: that same day
        {"2026-05-10T10:00:00", "2026-05-11T10:00:00"}, // the start itself is outside
        {"2026-05-10T21:00:00", "2026-05-11T10:00:00"},
    };
    for (const auto& c : cases) {
        LocalNotification notification;
        notification.StartLocalTime = hours(10);
        notification.EndLocalTime = hours(21);
        notification.Delay = hours(2);
        // Works back from the wanted moment, so that now + Delay is exactly `delayedTo` whatever
        // the real clock says. For 22:30 `now` is 20:30; the sum is past 21:00, so the
        // notification moves to 10:00 the next day.
        const auto now = *DateTime::Parse(c.delayedTo) - hours(2);
        EXPECT_EQ(notification.GetFireTime(now).ToIsoString(), DateTime::Parse(c.fires)->ToIsoString())
            << c.delayedTo;
    }
}

TEST(LocalNotifications, StartSchedulesTheDefinitionsForThePlayerAndOnlyTheFirstRefill) {
    NotificationScene n(
        {{"local_notification_a_common", Definition("Common")},
         {"local_notification_b_energy", Definition("EnergyRefill")},
         {"local_notification_c_energy", Definition("EnergyRefill")},
         {"local_notification_d_broken", "{not json"},
         {"local_notification_e_others", Definition("Common", R"(,"Segment":{"UserIds":["someone"]})")},
         {"local_notification_f_empty", ""},
         {"not_a_notification", Definition("Common")}},
        40);
    n.Start();
    EXPECT_EQ(n.center->PermissionRequests(), 1) << "asked at the first start";
    // The three are a, b and c. The second refill, c, is kept in the list though not scheduled; d
    // does not parse, e is meant for another user, f is empty and the last key lacks the prefix.
    ASSERT_EQ(n.Service().Notifications().size(), 3u);
    EXPECT_EQ(n.ScheduledKeys(),
              (std::vector<std::string>{"local_notification_a_common", "local_notification_b_energy"}));
    // Only the broken definition is logged, and once despite the two Init calls; the empty one is
    // passed over silently.
    EXPECT_EQ(n.crashlytics->LogLines().size(), 1u);
    EXPECT_TRUE(n.crashlytics->LogLines()[0].starts_with(
        "Error while parsing notification local_notification_d_broken: "));
    ASSERT_EQ(n.center->Channels().size(), 2u);
    EXPECT_EQ(n.center->Scheduled()[1].Channel, "default_channel")
        << "the refill goes to the default channel too";

    const auto before = n.center->Scheduled()[1].Id;
    // No new start is needed: updating the user is enough to cancel the refill notification, and
    // to schedule it again below.
    n.service->UpdateUser(TestSupport::MakePlayer(n.id, 80));
    EXPECT_EQ(n.ScheduledKeys(), std::vector<std::string>{"local_notification_a_common"})
        << "full energy: the refill notification is cancelled";
    n.service->UpdateUser(TestSupport::MakePlayer(n.id, 10));
    ASSERT_EQ(n.center->Scheduled().size(), 2u);
    EXPECT_NE(n.center->Scheduled()[1].Id, before);
}

TEST(LocalNotifications, ThePermissionIsAskedAtTheFirstStartAndEveryFifthAfter) {
    NotificationScene n({{"local_notification_a", Definition("Common")}});
    // The refusal leaves the permission missing at each start, so there is a reason to ask again.
    n.center->grantOnRequest = false;
    std::vector<int> asked;
    for (int start = 0; start < 11; ++start) {
        const int before = n.center->PermissionRequests();
        // A new service over the same preferences stands for a new start of the app, so the count
        // of starts has to come from the preferences and not from the object.
        AndroidNotificationService fresh(
            n.service,
            std::shared_ptr<IApplicationService>(std::shared_ptr<IApplicationService>(), n.application),
            {n.center, n.prefs, n.remoteConfig, n.analytics, n.crashlytics});
        fresh.Init().Result();
        if (n.center->PermissionRequests() > before) asked.push_back(start);
        EXPECT_TRUE(fresh.Notifications()[0]->LocalNotificationId.empty())
            << "no permission: nothing scheduled";
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 5, 10}));
    EXPECT_TRUE(n.center->Scheduled().empty());
}

TEST(LocalNotifications, OpeningTheAppFromANotificationIsReportedOnceAndTheTrayClearsOnFocus) {
    NotificationScene n({{"local_notification_a", Definition("Common")}});
    n.Start();
    ASSERT_EQ(n.center->Scheduled().size(), 1u);
    // The latest possible time makes whatever is scheduled due, whatever its delay.
    n.center->DeliverDue(DateTime::MaxValue());
    ASSERT_EQ(n.center->Displayed().size(), 1u);
    ASSERT_TRUE(n.center->OpenFromNotification(n.center->Displayed()[0].Id));

    // A new center over the same file plays the restarted app: the opened notification can be
    // known to it only through that file.
    n.center =
        std::make_shared<AndroidNotificationCenter>(n.dir.Path() / AndroidNotificationCenter::FileName);
    n.android.reset();
    n.Start();
    ASSERT_FALSE(n.analytics->Events().empty());
    EXPECT_EQ(n.analytics->Events().back().name, "App_Opened_From_Notification");
    EXPECT_EQ(std::get<std::string>(n.analytics->Events().back().parameters.at(0).value),
              "local_notification_a");
    EXPECT_EQ(n.center->Scheduled().size(), 1u) << "the earlier ones were cleared and scheduled anew";

    n.center->DeliverDue(DateTime::MaxValue());
    n.application->OnApplicationEvent(ApplicationEvent::Focus);
    EXPECT_TRUE(n.center->Displayed().empty());
    // A third center on the file shows that the start above used up the stored intent, so the
    // opening is not reported again.
    AndroidNotificationCenter later(n.dir.Path() / AndroidNotificationCenter::FileName);
    EXPECT_FALSE(later.GetLastNotificationIntent()) << "a later start is an ordinary one";
}
