/*
 * Exercises the hub that stacks popups: opening over one another, closing, queued server-driven
 * openings, duplicates, input, and work that follows a close. The fixture adds a second kind of
 * popup and a report factory to the scene's bindings, and the tests then step time and compare the
 * results. CurrentPopup, StackCount and PopupCount are checked separately because they can
 * disagree: a popup closed by its own button leaves the scene and is no longer current, yet its
 * stack entry remains until a later close through the hub. Popup names signalled on opening are
 * gathered in opened, in order.
 */
#include <gtest/gtest.h>

#include "Core/UI/Collection/IReportElementPopupFactory.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/InputField.h"
#include "Service/Elements/Element.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"

using namespace Platform;
using TestSupport::PopupTestScene;

namespace {

// A popup with a close button, a button that counts its taps and a text field.
class SecondPopup : public BasePopup {
public:
    // Filled in by MakeTemplate. Initialize dereferences actionButton, so the template has to have
    // set it by then.
    ObjectRef<Button> actionButton;
    ObjectRef<InputField> field;
    // Tells the input tests whether a tap got through to this popup.
    int actions = 0;

    static Template MakeTemplate() {
        return [](RectTransform* parent, DiContainer&) -> SceneObject* {
            auto& root = PopupTemplate::MakeRoot(parent, "SecondPopup");
            auto& popup = root.AddComponent<SecondPopup>();
            auto& panel = PopupTemplate::MakePanel(root);
            // closeButton is a field of BasePopup, so tests can tap it through a base reference
            // without knowing the popup's class.
            popup.closeButton =
                PopupTemplate::AddBottomButton(panel, "CloseButton", "Close").GetComponent<Button>();
            popup.actionButton = &TemplateKit::MakeButton(
                TemplateKit::Anchored(panel, "ActionButton", {0.5f, 1}, {0, -200}, {400, 120}),
                Theme::Accent);
            popup.field = &TemplateKit::MakeInputField(
                TemplateKit::Anchored(panel, "Field", {0.5f, 1}, {0, -360}, {600, 120}), "Name");
            return &root;
        };
    }

protected:
    void Initialize() override {
        BasePopup::Initialize();
        // The callback captures this, so its handle is kept in the popup's own listeners instead
        // of being dropped.
        listeners.push_back(actionButton->onClick.AddListener([this] { ++actions; }));
    }
};

// A factory of its own, as the rating popup has: given the element, it makes a SecondPopup.
class SecondReportFactory : public IReportElementPopupFactory {
public:
    explicit SecondReportFactory(std::shared_ptr<IBasePopupFactory<SecondPopup>> popups)
        : _popups(std::move(popups)) {}
    // The element is ignored: the tests need a factory with a different signature, not a popup
    // that shows the element.
    BasePopup* Create(RectTransform* parent, std::shared_ptr<Element>) override {
        return _popups->Create(parent);
    }

private:
    std::shared_ptr<IBasePopupFactory<SecondPopup>> _popups;
};

struct Fixture : PopupTestScene {
    Fixture()
        : PopupTestScene([](DiContainer& c) {
              BindPopup<SecondPopup>(c);
              c.Bind<SecondReportFactory>()
                  .FromFactory([](DiContainer& container) {
                      return std::make_shared<SecondReportFactory>(
                          container.Resolve<IBasePopupFactory<SecondPopup>>());
                  })
                  .AsSingle();
              // The interface resolves to the same single SecondReportFactory, so the hub's report
              // popup is a SecondPopup here.
              c.Bind<IReportElementPopupFactory>().FromResolve<SecondReportFactory>();
          }) {}

    // Initialised after the base class, whose constructor receives the bindings above, so
    // SecondPopup's factory can be resolved at this point.
    std::shared_ptr<IBasePopupFactory<SecondPopup>> secondFactory =
        container.Resolve<IBasePopupFactory<SecondPopup>>();

    PopupHub::DynamicPopupMaker Maker(std::shared_ptr<IBasePopupFactory<SecondPopup>> factory) {
        // The task is already complete when returned, so the popup exists as soon as the maker is
        // called. The factory is captured by value because the maker may be called after this
        // function has returned.
        return [factory](RectTransform* parent) { return FromResult<BasePopup*>(factory->Create(parent)); };
    }
    // Makes the popup a frame later, as a maker that first loads the popup's picture does.
    static Task<BasePopup*> MakeNextFrame(std::shared_ptr<IBasePopupFactory<SecondPopup>> factory,
                                          RectTransform* parent) {
        // The factory is a by-value parameter, so the coroutine holds its own copy and keeps the
        // factory alive across this wait.
        co_await NextFrame();
        co_return factory->Create(parent);
    }
    PopupHub::DynamicPopupMaker SlowMaker(std::shared_ptr<IBasePopupFactory<SecondPopup>> factory) {
        return [factory](RectTransform* parent) { return MakeNextFrame(factory, parent); };
    }
    static PopupHub::DynamicPopupMaker NoPopup() {
        // A null popup is how a maker says there is nothing to show.
        return [](RectTransform*) { return FromResult<BasePopup*>(nullptr); };
    }
    // Closes the popup without going through the hub, so its stack entry stays behind.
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
    // Sibling indices start at 0 and later siblings are drawn above earlier ones, so 1 puts the
    // second popup on top.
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

    // The stack still holds A and the dead entry of B. This call takes only B's entry and has
    // nothing to wait for; the next one reaches A, makes it current again and closes it. Code that
    // wants the popup below closed after a self-close therefore needs two calls.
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

    // Closing with an empty stack is allowed and completes at once.
    auto emptyClose = f.hub->CloseCurrentPopup();
    EXPECT_TRUE(emptyClose.IsCompleted());
    EXPECT_FALSE(f.hub->CurrentPopup);
}

TEST(PopupHub, TheCurrentPopupsCompletionIsTrueWhenItCloses) {
    Fixture f;
    f.hub->OpenOfflinePopup();
    // The task is taken while the popup is alive, since CurrentPopup is empty once the close has
    // ended.
    auto done = f.hub->CurrentPopup->WaitForCompletion();
    f.Advance(0.3);
    f.TapClose(*f.hub->CurrentPopup);
    f.Advance(0.5);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
}

// The two waits run in parallel, not one after the other. With a delay of 200 ms and a close begun
// at 0.5 s, the close ends at 0.9 s and decides the moment. With 1000 ms and a close begun at
// once, the popup is gone at 0.4 s but the delay holds the opening until 1.0 s.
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
        // The upper bound leaves two and a half frames, about 0.04 s, for the waits to notice the
        // change. The 1e-9 in the lower bound only absorbs rounding.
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
    // The slow maker matters here: it suspends while making the popup, so without a lock held
    // around the making, the second opening would slip in during that frame.
    Fixture f;
    // Both pass the wait for no current popup before either is made.
    auto first = f.hub->OpenServerDrivenPopup(f.SlowMaker(f.secondFactory), {}, "offer_a", 0);
    auto second = f.hub->OpenServerDrivenPopup(f.SlowMaker(f.secondFactory), {}, "offer_b", 0);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.opened, (std::vector<std::string>{"offer_a"}));
    // Halfway through the first popup's 0.2 s fade. The lock is held until the opening has
    // finished, not merely until the popup is on the stack.
    f.Advance(0.1);
    EXPECT_EQ(f.opened.size(), 1u) << "the second waits while the first fades in";
    f.RunUntil([&] { return first.IsCompleted(); }, 1);
    f.Frame();
    EXPECT_EQ(f.opened, (std::vector<std::string>{"offer_a", "offer_b"}));
    f.Advance(0.3);
    EXPECT_TRUE(second.IsCompleted());
    // The second opening does not check again for a current popup once it has the lock, so it
    // lands on top of the first instead of waiting for it to close.
    EXPECT_EQ(f.hub->StackCount(), 2u);
    EXPECT_EQ(f.PopupCount(), 2u);
}

TEST(PopupHub, AFailedServerDrivenOpeningReleasesTheLockAndStaysPushedAndCurrent) {
    Fixture f;
    auto* popup = f.secondFactory->Create(f.rootCanvas->PopupParent());
    popup->canvasGroup = nullptr; // its opening then fails
    // The popup is pushed, made current and signalled before its fade starts, so a failing fade
    // undoes none of that: "broken" still appears in opened. The error reaches the caller through
    // the task.
    auto failed = f.hub->OpenDynamicPopup(popup, {}, "broken");
    f.Frame();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(f.hub->CurrentPopup, popup);
    EXPECT_EQ(f.hub->StackCount(), 1u);

    // This opening would never complete if the failed one had kept the lock.
    auto next = f.hub->OpenDynamicPopup(f.secondFactory->Create(f.rootCanvas->PopupParent()), {}, "next");
    f.Advance(0.3);
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(f.opened, (std::vector<std::string>{"broken", "next"}));
}

// Has no binding in the container, so asking for its factory fails.
class UnboundPopup : public BasePopup {};

TEST(PopupHub, OpenFindsThePopupsFactoryWhenCalledAndAnUnboundPopupIsAnError) {
    Fixture f;
    f.hub->Open<SecondPopup>();
    ASSERT_NE(dynamic_cast<SecondPopup*>(f.hub->CurrentPopup.Get()), nullptr);
    // The lookup fails before anything is signalled, so opened still holds the first popup alone.
    EXPECT_THROW(f.hub->Open<UnboundPopup>(), std::runtime_error);
    EXPECT_EQ(f.opened, (std::vector<std::string>{"SecondPopup"}));
}

// The second case reaches its popup through a factory with another interface, so the check has to
// go by the kind of popup and not by the factory used.
TEST(PopupHub, NoPopupOfAKindOpensWhileOneOfThatKindIsOpenOrOpening) {
    struct Case {
        const char* name;
        std::function<void(PopupHub&)> open;
    } cases[] = {
        {"through its shared factory", [](PopupHub& hub) { hub.OpenOfflinePopup(); }},
        {"through a factory of its own (a second rating popup)",
         [](PopupHub& hub) { hub.OpenReportElementPopup(std::make_shared<Element>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the fixture, so it captures from the fixture's construction on and is
        // destroyed after it.
        TestSupport::LogCapture log;
        Fixture f;
        c.open(*f.hub);
        ObjectRef<BasePopup> first = f.hub->CurrentPopup;
        c.open(*f.hub); // opening: in the same frame
        f.Advance(0.3);
        c.open(*f.hub); // open
        EXPECT_EQ(f.hub->CurrentPopup, first.Get());
        EXPECT_EQ(f.hub->StackCount(), 1u);
        // A refused popup may already have been made, and destruction takes effect at the end of a
        // frame, so the scene is counted only after one more frame.
        f.Frame();
        EXPECT_EQ(f.PopupCount(), 1u) << "the second is not left in the scene";
        EXPECT_EQ(f.opened.size(), 1u);
        EXPECT_TRUE(log.Contains("is already open"));

        // A popup counts as closing from the moment its close begins, so another of its kind may
        // open in the same frame, while the old one is still fading out.
        f.hub->CloseCurrentPopup().Forget();
        c.open(*f.hub);
        EXPECT_TRUE(f.hub->CurrentPopup && f.hub->CurrentPopup != first.Get())
            << "a closing one does not count";
    }
}

TEST(PopupHub, OnlyTheTopPopupTakesInputAndAClosingPopupTakesNoTaps) {
    Fixture f;
    f.hub->Open<SecondPopup>();
    // A raw pointer is enough, because this popup's close begins only two frames before the test
    // ends and takes 0.4 s.
    auto* below = dynamic_cast<SecondPopup*>(f.hub->CurrentPopup.Get());
    f.Advance(0.3);
    f.input.Tap(below->actionButton->Object());
    // The tap gives the field the focus, which typing needs. The field keeps that focus when
    // another popup covers it, so the later typing has to be stopped by the stack order and not by
    // a lost focus.
    f.input.Tap(below->field->Object());
    f.input.Type("Ada");
    f.Frame();
    EXPECT_EQ(below->actions, 1);
    EXPECT_EQ(below->field->GetText(), "Ada");

    f.hub->OpenOfflinePopup();
    ObjectRef<BasePopup> top = f.hub->CurrentPopup;
    f.Advance(0.3);
    EXPECT_FALSE(below->actionButton->IsInteractable());
    EXPECT_TRUE(top->closeButton->IsInteractable());
    f.input.Type(" Lovelace"); // the field below is still focused
    f.Frame();
    EXPECT_EQ(below->field->GetText(), "Ada") << "typing reaches no popup under the top";

    f.TapClose(*top); // closed by its own button, not through the hub
    // Input returns to the popup below as soon as the top one starts to close, although the top is
    // still visible and its entry is still on the stack.
    f.Frame();
    EXPECT_FALSE(top->closeButton->IsInteractable()) << "its close has begun";
    EXPECT_TRUE(below->actionButton->IsInteractable()) << "the popup below is the top again";
    f.Advance(0.5);
    EXPECT_FALSE(top);

    f.hub->CloseCurrentPopup().Forget(); // the top's leftover entry
    // The first call removes the dead entry; this one starts closing the popup below. Its count
    // staying at 1 shows that the tap was dropped during the fade.
    f.hub->CloseCurrentPopup().Forget();
    f.Frame();
    f.input.Tap(below->actionButton->Object());
    f.Frame();
    EXPECT_EQ(below->actions, 1) << "no tap reaches a closing popup";
}

TEST(PopupHub, CloseThenOpenClosesThePopupThroughTheStackThenOpensTheNextOnTheHubsTasks) {
    Fixture f;
    f.hub->OpenOfflinePopup();
    ObjectRef<BasePopup> below = f.hub->CurrentPopup;
    f.hub->Open<SecondPopup>();
    ObjectRef<BasePopup> card = f.hub->CurrentPopup;
    f.Advance(0.3);
    int opened = 0;
    const double start = f.Now();
    double openedAt = 0;
    f.hub->CloseThenOpen(*card, [&] {
        ++opened;
        openedAt = f.Now();
        f.hub->Open<SecondPopup>();
    });
    // This callback would raise the count as well, so opened being 1 shows that a request for a
    // popup already closing is dropped along with its work.
    f.hub->CloseThenOpen(*card, [&] { ++opened; }); // a second tap while it closes
    f.Advance(0.5);
    EXPECT_EQ(opened, 1);
    // CloseTime covers one stage of closing, so the fade and the pause together make 0.4 s.
    EXPECT_NEAR(openedAt - start, BasePopup::CloseTime * 2, 1.5 / 60)
        << "the next one opens once the first has closed";
    EXPECT_FALSE(card);
    ASSERT_TRUE(f.hub->CurrentPopup);
    EXPECT_NE(f.hub->CurrentPopup, card.Get());
    // Entries go from below and card, to below alone, to below and the new popup. With a plain
    // self-close the dead entry of card would make it three.
    EXPECT_EQ(f.hub->StackCount(), 2u) << "the closed popup's entry left with it";
    EXPECT_TRUE(below);

    // The work after the close runs on the hub's tasks: it outlives the popup it closed.
    ObjectRef<BasePopup> second = f.hub->CurrentPopup;
    bool ran = false;
    f.hub->CloseThen(
        *second,
        [&]() -> Task<> {
            // The close takes 0.4 s and this wait another 1.0 s, so the flag is set at about 1.4
            // s, well within the 2 s advanced. The captures live in the lambda object and not in
            // the coroutine's frame, so the callable has to be kept alive until its task ends.
            co_await Delay(1.0);
            ran = !second;
        },
        "work after the close");
    f.Advance(2);
    EXPECT_TRUE(ran);
}
