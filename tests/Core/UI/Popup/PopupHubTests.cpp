#include <gtest/gtest.h>

#include "Core/UI/Popup/PopupTemplate.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "support/PopupTestScene.h"

using namespace Platform;
using TestSupport::PopupTestScene;

namespace {

class SecondPopup : public BasePopup {
public:
    static Template MakeTemplate(bool withCanvasGroup = true) {
        return [withCanvasGroup](RectTransform* parent, DiContainer& container) -> SceneObject* {
            auto& root = PopupTemplate::MakeRoot(parent, "SecondPopup");
            auto& popup = root.AddComponent<SecondPopup>();
            auto& panel = PopupTemplate::MakePanel(root);
            popup.closeButton =
                PopupTemplate::AddBottomButton(panel, "CloseButton", "Close").GetComponent<Button>();
            popup.Inject(container);
            if (!withCanvasGroup) popup.canvasGroup = nullptr; // its opening then fails
            return &root;
        };
    }
};

struct Fixture : PopupTestScene {
    std::shared_ptr<BasePopupFactory<SecondPopup>> secondFactory =
        std::make_shared<BasePopupFactory<SecondPopup>>(container, SecondPopup::MakeTemplate());

    PopupHub::DynamicPopupMaker Maker(std::shared_ptr<BasePopupFactory<SecondPopup>> factory) {
        return [factory](RectTransform* parent) { return FromResult<BasePopup*>(factory->Create(parent)); };
    }
    // Makes the popup a frame later, as a maker that first loads the popup's picture does.
    static Task<BasePopup*> MakeNextFrame(std::shared_ptr<BasePopupFactory<SecondPopup>> factory,
                                          RectTransform* parent) {
        co_await NextFrame();
        co_return factory->Create(parent);
    }
    PopupHub::DynamicPopupMaker SlowMaker(std::shared_ptr<BasePopupFactory<SecondPopup>> factory) {
        return [factory](RectTransform* parent) { return MakeNextFrame(factory, parent); };
    }
    static PopupHub::DynamicPopupMaker NoPopup() {
        return [](RectTransform*) { return FromResult<BasePopup*>(nullptr); };
    }
    void TapClose(BasePopup& popup) { input.Tap(popup.closeButton->Object()); }
};

} // namespace

TEST(PopupHub, APopupOpenedOverAnotherLiesOnTopAndEachOpeningIsSignalledByClassName) {
    Fixture f;
    f.hub->OpenOfflinePopup();
    ObjectRef<BasePopup> first = f.hub->CurrentPopup;
    f.hub->CreateAndOpenPopup(f.secondFactory);
    ObjectRef<BasePopup> second = f.hub->CurrentPopup;
    f.Advance(0.3);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->Object().activeInHierarchy());
    EXPECT_TRUE(second->Object().activeInHierarchy());
    EXPECT_EQ(second->Object().Transform().GetSiblingIndex(), 1);
    EXPECT_EQ(f.hub->StackCount(), 2u);
    EXPECT_EQ(f.opened, (std::vector<std::string>{"OfflinePopup", "SecondPopup"}));
}

TEST(PopupHub, ASelfClosedPopupLeavesItsEntrySoEachCloseTakesOneEntryAndCurrentDoesNotFallBack) {
    Fixture f;
    f.hub->OpenOfflinePopup();
    ObjectRef<BasePopup> a = f.hub->CurrentPopup;
    f.hub->CreateAndOpenPopup(f.secondFactory);
    ObjectRef<BasePopup> b = f.hub->CurrentPopup;
    f.Advance(0.3);
    f.TapClose(*b);
    f.Advance(0.5);
    EXPECT_FALSE(b);
    EXPECT_FALSE(f.hub->CurrentPopup) << "it does not fall back to the popup below";
    EXPECT_EQ(f.hub->StackCount(), 2u);

    auto firstClose = f.hub->CloseCurrentPopup();
    EXPECT_TRUE(firstClose.IsCompleted()) << "B's entry leaves; nothing is closed";
    f.Advance(0.5);
    EXPECT_TRUE(a);
    EXPECT_EQ(f.hub->StackCount(), 1u);

    auto secondClose = f.hub->CloseCurrentPopup();
    EXPECT_EQ(f.hub->CurrentPopup, a.Get());
    f.Advance(0.5);
    EXPECT_TRUE(secondClose.IsCompleted());
    EXPECT_FALSE(a);
    EXPECT_FALSE(f.hub->CurrentPopup);
    EXPECT_EQ(f.hub->StackCount(), 0u);

    auto emptyClose = f.hub->CloseCurrentPopup();
    EXPECT_TRUE(emptyClose.IsCompleted());
    EXPECT_FALSE(f.hub->CurrentPopup);
}

TEST(PopupHub, TheCurrentPopupsCompletionIsTrueWhenItCloses) {
    Fixture f;
    f.hub->OpenOfflinePopup();
    auto done = f.hub->CurrentPopup->WaitForCompletion();
    f.Advance(0.3);
    f.TapClose(*f.hub->CurrentPopup);
    f.Advance(0.5);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
}

TEST(PopupHub, AServerDrivenPopupWaitsItsDelayAndThenUntilNoPopupIsCurrent) {
    struct Case {
        const char* name;
        int delay;
        double closeAt; // when the current popup starts closing
        double opensAt; // the later of the delay and the end of the 0.4 s close
    } cases[] = {
        {"the delay ends last", 1000, 0.0, 1.0},
        {"the close ends last", 200, 0.5, 0.9},
        {"no delay", 0, 0.1, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.hub->OpenOfflinePopup();
        const double start = f.Now();
        auto open =
            f.hub->OpenServerDrivenPopup(f.Maker(f.secondFactory), {}, "Informative_Popup_Spring", c.delay);
        f.Advance(c.closeAt);
        f.hub->CloseCurrentPopup().Forget();
        ASSERT_TRUE(f.RunUntil([&] { return f.opened.size() == 2; }, 3));
        // Destruction ends the frame; the wait sees it in the next one.
        EXPECT_GE(f.Now() - start, c.opensAt - 1e-9);
        EXPECT_LE(f.Now() - start, c.opensAt + 2.5 / 60);
        EXPECT_EQ(f.opened.back(), "Informative_Popup_Spring") << "the definition's id, not the class";
        EXPECT_EQ(PopupHub::TypeName(*f.hub->CurrentPopup), "SecondPopup");
        EXPECT_FALSE(open.IsCompleted()) << "it completes with the popup's opening";
        f.Advance(0.2);
        EXPECT_TRUE(open.IsCompleted());
        EXPECT_FLOAT_EQ(f.hub->CurrentPopup->Object().GetComponent<CanvasGroup>()->alpha, 1);
    }
}

TEST(PopupHub, AServerDrivenPopupWithNothingToShowPushesAndSignalsNothing) {
    Fixture f;
    auto open = f.hub->OpenServerDrivenPopup(Fixture::NoPopup(), {}, "informative_popup_x", 0);
    f.Advance(0.1);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.hub->StackCount(), 0u);
    EXPECT_EQ(f.PopupCount(), 0u);
}

TEST(PopupHub, ServerDrivenOpeningsTakeTurnsBehindTheLockAndASecondOneOpensOnTopOfTheFirst) {
    Fixture f;
    // Both pass the wait for no current popup before either is made.
    auto first = f.hub->OpenServerDrivenPopup(f.SlowMaker(f.secondFactory), {}, "offer_a", 0);
    auto second = f.hub->OpenServerDrivenPopup(f.SlowMaker(f.secondFactory), {}, "offer_b", 0);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.opened, (std::vector<std::string>{"offer_a"}));
    f.Advance(0.1);
    EXPECT_EQ(f.opened.size(), 1u) << "the second waits while the first fades in";
    f.RunUntil([&] { return first.IsCompleted(); }, 1);
    f.Frame();
    EXPECT_EQ(f.opened, (std::vector<std::string>{"offer_a", "offer_b"}));
    f.Advance(0.3);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(f.hub->StackCount(), 2u);
    EXPECT_EQ(f.PopupCount(), 2u);
}

TEST(PopupHub, AFailedServerDrivenOpeningReleasesTheLockAndStaysPushedAndCurrent) {
    Fixture f;
    auto broken =
        std::make_shared<BasePopupFactory<SecondPopup>>(f.container, SecondPopup::MakeTemplate(false));
    auto* popup = broken->Create(f.rootCanvas->PopupParent());
    auto failed = f.hub->OpenDynamicPopup(popup, {}, "broken");
    f.Frame();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(f.hub->CurrentPopup, popup);
    EXPECT_EQ(f.hub->StackCount(), 1u);

    auto next = f.hub->OpenDynamicPopup(f.secondFactory->Create(f.rootCanvas->PopupParent()), {}, "next");
    f.Advance(0.3);
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(f.opened, (std::vector<std::string>{"broken", "next"}));
}
