/*
 * Checks the toast queue: one toast at a time, in order, each with its sound, its slide and its
 * text. Time moves by frames under the test's control. Advance just passes time, while Watch also
 * notes when a new toast becomes current, on the clock that the expected start times are read
 * against. A toast takes 2.6 s from start to end, and most of the waiting times below follow from
 * that. Several tests destroy a toast early or give the service templates that cannot build one,
 * to see that the queue carries on.
 */
#include <gtest/gtest.h>

#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

struct Shown {
    std::string title;
    // Read after the frame in which the toast was first seen as current, which is why the checks
    // allow a frame or two of slack.
    double at;
    bool operator==(const Shown&) const = default;
};

struct Fixture : TestSupport::PopupTestScene {
    // Declared before `service`, whose initialiser passes it on.
    std::shared_ptr<Firebase::Analytics> analytics = std::make_shared<Firebase::Analytics>();
    std::shared_ptr<NotificationService> service =
        std::make_shared<NotificationService>(sound, rootCanvas, AchievementNotificationView::MakeTemplate(),
                                              ProgressAchievementNotificationView::MakeTemplate(),
                                              ProgressElementsAchievementNotificationView::MakeTemplate(),
                                              NewInventedElementNotificationView::MakeTemplate(),
                                              NotificationView::MakeTemplate(), hub, container, analytics);
    std::vector<Shown> shown;

    // Runs frames and notes each toast when it becomes the current one.
    void Watch(double seconds) {
        const double start = Now();
        // Starts from the toast already on screen, so that one is not noted; `shown` holds just
        // those that start during the watch.
        std::string last = service->CurrentView() ? service->CurrentView()->Id() : "";
        // The small margin absorbs rounding in the summed frame times, which could otherwise add a
        // frame.
        while (Now() - start < seconds - 1e-9) {
            Frame();
            auto* current = service->CurrentView();
            const std::string title = current ? current->Id() : "";
            // Toasts are told apart by Id alone: two in a row with one title and no empty frame
            // between them would be noted once.
            if (title != last && !title.empty()) shown.push_back({title, Now()});
            last = title;
        }
    }
    NotificationView* Current() { return service->CurrentView(); }
    static LastInventedElementDto Invented(std::string name) {
        LastInventedElementDto dto;
        // Creates the optional element first; a default dto has none, which the test for a
        // nameless element relies on.
        dto.element.emplace().elem_name = std::move(name);
        return dto;
    }
};

} // namespace

TEST(NotificationService, ToastsShowOneAtATimeInOrderEachForItsWholeTimeWithItsSoundAsItStarts) {
    Fixture f;
    f.service->ShowError("First", "one");
    ASSERT_NE(f.Current(), nullptr);
    EXPECT_EQ(f.Current()->Id(), "First");
    f.Advance(0.4);
    f.service->ShowError("Second", "two");
    f.service->ShowAchievementUnlocked("find ten elements");
    EXPECT_EQ(f.service->QueueCount(), 2u);
    EXPECT_EQ(f.sound->played.size(), 1u) << "a waiting toast makes no sound yet";
    // The three toasts end at about 2.6, 5.2 and 7.8 s. Watching from 0.4 to 8.4 s covers them all
    // and leaves the screen empty.
    f.Watch(8);

    ASSERT_EQ(f.shown.size(), 2u);
    EXPECT_EQ(f.shown[0].title, "Second");
    EXPECT_EQ(f.shown[1].title, NotificationService::AchievementUnlockedTitle);
    // The tolerance is two and a half frames, about 0.04 s.
    EXPECT_NEAR(f.shown[0].at, 2.6, 2.5 / 60) << "0.3 s in, 2 s in place, 0.3 s out";
    EXPECT_NEAR(f.shown[1].at - f.shown[0].at, 2.6, 2.5 / 60);
    ASSERT_EQ(f.sound->played.size(), 3u);
    EXPECT_EQ(f.sound->played[0].kind, GeneralSoundTypes::PrepareButtonFail);
    EXPECT_EQ(f.sound->played[1].kind, GeneralSoundTypes::PrepareButtonFail);
    EXPECT_EQ(f.sound->played[2].kind, GeneralSoundTypes::AchievementGranted);
    // The sound falls in the frame its toast starts, not when it was queued.
    EXPECT_NEAR(f.sound->played[1].frameTime, f.shown[0].at, 1.5 / 60);
    EXPECT_NEAR(f.sound->played[2].frameTime, f.shown[1].at, 1.5 / 60);
    EXPECT_EQ(f.Current(), nullptr);
    EXPECT_EQ(f.rootCanvas->NotificationParent()->ChildCount(), 0)
        << "every toast is destroyed after showing";
}

TEST(NotificationService, ToastsSlideDownFromAboveTheTopEdgeAndBackUp) {
    Fixture f;
    f.service->ShowError("Error", "Something went wrong");
    auto& t = f.Current()->Transform();
    EXPECT_FLOAT_EQ(t.anchoredPosition.y, NotificationService::HiddenY);
    f.Advance(0.3);
    EXPECT_FLOAT_EQ(t.anchoredPosition.y, NotificationService::ShownY);
    // Now 2.3 s in, the end of the resting time; the way back starts from here.
    f.Advance(2.0);
    EXPECT_FLOAT_EQ(t.anchoredPosition.y, NotificationService::ShownY);
    f.Advance(0.1);
    // Hidden is above the screen, so a lower y means the toast dips further down before it leaves.
    EXPECT_LT(t.anchoredPosition.y, NotificationService::ShownY) << "it first pulls back";
    // The toast is destroyed in the frame it gets back up: read it before that frame's destruction.
    ObjectRef<SceneObject> toast(&t.Object());
    float lastY = t.anchoredPosition.y;
    // Samples the height once per frame, so the last value read is from the frame in which the
    // toast is destroyed. After that the reference is false and `lastY` keeps its value.
    const auto read = f.runtime.AddPhaseHandler(FramePhase::Http, [&](float) {
        if (toast) lastY = toast->Transform().anchoredPosition.y;
    });
    f.Advance(0.2);
    // The handler refers to locals that die before the fixture does, so it must not stay
    // registered.
    f.runtime.RemovePhaseHandler(read);
    EXPECT_FLOAT_EQ(lastY, NotificationService::HiddenY);
}

TEST(NotificationService, AnErrorWhoseTitleWaitsOrShowsIsDroppedButOneWhoseToastIsGoneShowsAgain) {
    Fixture f;
    f.service->ShowError("Error", "Something went wrong");
    f.service->ShowError("Error", "Something went wrong");
    EXPECT_EQ(f.service->QueueCount(), 0u) << "dropped while the first shows";

    f.service->ShowError("Purchase failed", "x");
    f.service->ShowError("Purchase failed", "y");
    f.service->ShowAchievementUnlocked("Error"); // another kind: its title is not the description
    f.service->ShowError("error", "case matters");
    // The three waiting are the first "Purchase failed", the achievement and the lower-case
    // "error". The second "Purchase failed" was dropped although its text differs, so the title
    // alone decides.
    EXPECT_EQ(f.service->QueueCount(), 3u) << "dropped while the first waits";

    // Four toasts take about 10.4 s, so all are over. `shown` has three because the first was
    // already on screen.
    f.Watch(12);
    EXPECT_EQ(f.shown.size(), 3u);
    f.service->ShowError("Error", "Something went wrong");
    EXPECT_NE(f.Current(), nullptr) << "the earlier toast with that title is gone";
}

TEST(NotificationService, AToastWhoseShowingFailsIsDroppedAndTheQueueGoesOn) {
    Fixture f;
    f.service->ShowError("Broken", "destroyed from outside");
    f.service->ShowError("Next", "still shown");
    f.Advance(1);
    f.Current()->Object().Destroy();
    // One second is enough only if the next toast starts at once: the broken one would have run
    // until 2.6 s.
    f.Watch(1);
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.shown[0].title, "Next");
    EXPECT_NEAR(f.shown[0].at, 1, 2.5 / 60) << "at once, not after the broken toast's time";
}

TEST(NotificationService, AToastShownInPlaceOfOneDestroyedFromOutsideStillShowsAloneAndKeepsTheQueue) {
    Fixture f;
    f.service->ShowError("Broken", "destroyed from outside");
    f.Advance(1);
    f.Current()->Object().Destroy();
    f.Frame(); // gone now, but its showing has not yet noticed
    // The place looks free although the old showing has not ended, and the next call has to cope
    // with exactly that.
    ASSERT_EQ(f.Current(), nullptr);
    f.service->ShowError("Replacement", "shows at once");
    f.service->ShowError("Waiting", "waits its turn");
    EXPECT_EQ(f.service->QueueCount(), 1u);
    // In this frame the old showing finds its toast gone and ends, with the replacement already in
    // its place.
    f.Frame();
    ASSERT_NE(f.Current(), nullptr);
    EXPECT_EQ(f.Current()->Id(), "Replacement") << "the broken showing's end does not clear it";
    EXPECT_EQ(f.service->QueueCount(), 1u) << "nor start the next toast beside it";
    f.Watch(6);
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.shown[0].title, "Waiting");
    // The replacement started about a frame after the 1 s mark, which the tolerance covers.
    EXPECT_NEAR(f.shown[0].at - 1, 2.6, 2.5 / 60) << "after the replacement's whole time";
}

TEST(NotificationService, AchievementToastsShowTheirTitleInTitleCaseAndOneStarPerRankReached) {
    Fixture f;
    // Ranks count from zero, so rank 2 lights stars 0, 1 and 2 of the five.
    f.service->ShowProgressAchievementUnlocked("master of fire", nullptr, 2);
    auto* view = dynamic_cast<ProgressAchievementNotificationView*>(f.Current());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title->text, "Achievement Unlocked!");
    EXPECT_EQ(view->subTitle->text, "Master Of Fire");
    ASSERT_EQ(view->stars.size(), 5u);
    std::vector<bool> lit;
    for (const auto& star : view->stars)
        lit.push_back(star->Object().activeSelf());
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    // Longer than the toast's 2.6 s, so the next one shows at once instead of waiting in the
    // queue.
    f.Watch(3);

    f.service->ShowProgressAchievementUnlocked("first steps", nullptr, 0);
    view = dynamic_cast<ProgressAchievementNotificationView*>(f.Current());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->stars[0]->Object().activeSelf()) << "rank 0 shows one star";
    EXPECT_FALSE(view->stars[1]->Object().activeSelf());
}

TEST(NotificationService, TheNewElementToastNamesTheElementInBoldTitleCaseAndItsTapLogsTheEvent) {
    Fixture f;
    f.service->ShowNewInventedElement(Fixture::Invented("steam engine"), nullptr);
    auto* view = dynamic_cast<NewInventedElementNotificationView*>(f.Current());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title->text, "New Element!");
    EXPECT_EQ(view->subTitle->text, "Someone has just invented <b>Steam Engine</b>");
    // Past the 0.3 s slide, so the button is at rest when it is tapped.
    f.Advance(0.4);
    f.input.Tap(view->openButton->Object());
    ASSERT_EQ(f.analytics->Events().size(), 1u);
    EXPECT_EQ(f.analytics->Events()[0].name, "new_invented_element_notification_opened");
    EXPECT_TRUE(f.analytics->Events()[0].parameters.empty());
    EXPECT_EQ(f.Current(), view) << "the toast goes on on its own schedule";
}

TEST(NotificationService, AnotherPlayersElementNameCannotOpenTags) {
    Fixture f;
    // The name carries its own closing and opening bold tags, which would end the template's bold
    // early if they were read as markup.
    f.service->ShowNewInventedElement(Fixture::Invented("x</b><b>y"), nullptr);
    auto* view = f.Current();
    ASSERT_NE(view, nullptr);
    // The brackets are still there in the plain text, so they were taken as characters. The
    // capital B comes from the title case applied to the whole name.
    EXPECT_EQ(view->subTitle->PlainText(), "Someone has just invented X</B><B>Y");
}

TEST(NotificationService, ANewElementWithoutANameShowsNothing) {
    Fixture f;
    f.service->ShowNewInventedElement(LastInventedElementDto{}, nullptr);
    EXPECT_EQ(f.Current(), nullptr);
    EXPECT_EQ(f.rootCanvas->NotificationParent()->ChildCount(), 0);
}

TEST(NotificationService, AToastThatCannotBeMadeIsLoggedAndDropped) {
    TestSupport::LogCapture log;
    Fixture f;
    // Empty templates have nothing to build a toast with. The failure has to end inside ShowError:
    // no exception, no current toast, one log entry to find.
    auto broken =
        std::make_shared<NotificationService>(f.sound, f.rootCanvas, Template{}, Template{}, Template{},
                                              Template{}, Template{}, f.hub, f.container, f.analytics);
    EXPECT_NO_THROW(broken->ShowError("Error", "Something went wrong"));
    EXPECT_EQ(broken->CurrentView(), nullptr);
    EXPECT_TRUE(log.Contains("could not be made"));
}

TEST(NotificationService, EachKindPlaysItsOwnSoundAndOnlyTheNewElementToastTheOneItsTemplateNames) {
    Fixture f;
    // Wraps a template so that the toast it builds already carries the click sound when the
    // service receives it. `make` is captured by value because the wrapper is kept after this call
    // returns.
    const auto clicking = [](Template make) -> Template {
        return [make](RectTransform* parent, DiContainer& container) {
            SceneObject* object = make(parent, container);
            object->GetComponent<NotificationView>()->soundType = GeneralSoundTypes::GeneralButtonClick;
            return object;
        };
    };
    // Shares the fixture's sound double. The fixture's own service shows nothing in this test, so
    // the recorded sounds come from this one.
    auto service = std::make_shared<NotificationService>(
        f.sound, f.rootCanvas, clicking(AchievementNotificationView::MakeTemplate()),
        clicking(ProgressAchievementNotificationView::MakeTemplate()),
        clicking(ProgressElementsAchievementNotificationView::MakeTemplate()),
        clicking(NewInventedElementNotificationView::MakeTemplate()),
        clicking(NotificationView::MakeTemplate()), f.hub, f.container, f.analytics);
    service->ShowError("Error", "Something went wrong");
    service->ShowAchievementUnlocked("find ten elements");
    service->ShowProgressAchievementUnlocked("master of fire", nullptr, 1);
    service->ShowProgressElementsAchievementUnlocked("all metals", nullptr);
    service->ShowNewInventedElement(Fixture::Invented("steam"), nullptr);
    // Five toasts of 2.6 s take 13 s, so the last has played its sound well before this ends.
    f.Advance(20);
    std::vector<GeneralSoundTypes> kinds;
    for (const auto& played : f.sound->played)
        kinds.push_back(played.kind);
    // The first four kinds replace the click sound set by the wrapper, and the new-element toast
    // keeps it.
    EXPECT_EQ(kinds, (std::vector<GeneralSoundTypes>{
                         GeneralSoundTypes::PrepareButtonFail, GeneralSoundTypes::AchievementGranted,
                         GeneralSoundTypes::AchievementGranted, GeneralSoundTypes::AchievementGranted,
                         GeneralSoundTypes::GeneralButtonClick}));
}
