/*
 * Turns the next merge signal into the step's return value. Three sources compete to settle one
 * completion source: the merge signal, the desk's end-of-prepare event and the token; the first
 * wins and the TrySet calls of the others do nothing. A cancelled source makes the await throw, so
 * the caller gets an exception and not an empty element. The desk is left lifted on the way out.
 */
#include "Core/UI/Tutorial/RunMachineTutorialStep.h"

#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Log/Log.h"
#include "Platform/UI/Button.h"
#include "Service/Events/MergeSignal.h"

using namespace Platform;
using namespace TutorialTargets;

RunMachineTutorialStep::RunMachineTutorialStep(PreparingDeskView* preparingDeskView,
                                               std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                                               std::shared_ptr<SignalBus> signalBus)
    : _preparingDeskView(preparingDeskView), _arrowViewFactory(std::move(arrowViewFactory)),
      _signalBus(std::move(signalBus)) {}

Task<std::shared_ptr<Element>> RunMachineTutorialStep::Run(ObjectRef<TutorialContentView> content,
                                                           CancellationToken token) {
    // Made anew for each run, because the source of an earlier run is already settled.
    _completion = CompletionSource<std::shared_ptr<Element>>();
    ObjectRef<PreparingDeskView> deskRef = _preparingDeskView;
    ObjectRef<ArrowView> arrow;
    CancellationRegistration registration;
    std::shared_ptr<Element> result;
    std::exception_ptr failure;
    try {
        TutorialContentView& box = Require(content.Get(), "text box");
        // The continue button would offer a way on without a combination, so it is hidden.
        if (Button* button = box.button.Get()) button->Object().SetActive(false);
        PreparingDeskView& desk = Require(deskRef.Get(), "machine");
        PreparingButton& prepare = Require(desk.prepareButton.Get(), "prepare button");
        // Subscribed before the desk is lifted and pointed at, so the listener is in place by the
        // time the player is shown the button.
        _mergeSubscription = _signalBus->Subscribe<MergeSignal>(
            [this, completion = _completion](const MergeSignal& signal) mutable {
                // Only the first merge counts. The subscription is a member so that the handler
                // can end it from inside.
                _mergeSubscription.Unsubscribe();
                if (signal.CombinationResult == CombinationResult::Nothing)
                    completion.TrySetCanceled();
                else
                    completion.TrySetResult(signal.ResultElement);
            });
        // A combination that ends without an answer (too little energy, a failure) ends the walkthrough.
        _prepareEnded = desk.OnPrepareEnded.Subscribe([completion = _completion]() mutable {
            // TrySetCanceled returns true only while the source is open, so an end that follows a
            // merge result changes nothing and logs nothing.
            if (completion.TrySetCanceled()) Log::Info("The walkthrough's combination was refused: it ends");
        });
        // Set before the combination starts, as it applies to the card that combination brings up.
        // If no element comes back, the code after the try block sets the default again.
        desk.SetOneTimeDelay(ResultDelay);
        // The Lift is dropped on purpose of the step's contract: nothing here puts the desk back.
        Lift(desk.Transform(), box.Transform());
        arrow = PointAt(*_arrowViewFactory, prepare.Transform(), {0.5f, 1}, {10, 90}, token);
        registration = token.Register([completion = _completion]() mutable { completion.TrySetCanceled(); });
        auto merged = _completion.GetTask();
        result = co_await merged;
    } catch (...) {
        failure = std::current_exception();
    }
    // A card that did not use the long stay leaves the usual one to the next.
    if (!result)
        if (PreparingDeskView* desk = deskRef.Get())
            desk->SetOneTimeDelay(PreparingResultScreen::DefaultDelay);
    Dispose(arrow);
    registration.Dispose();
    // Removed before the rethrow, so a later preparation does not reach this run's source.
    _prepareEnded.Unsubscribe();
    if (failure) std::rethrow_exception(failure);
    co_return result;
}
