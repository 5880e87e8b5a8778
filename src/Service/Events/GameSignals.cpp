/*
 * Registers the game's four signals with the bus, then gives the merge and popup ones their
 * handlers; no handler is attached here to the two offer signals.
 */
#include "Service/Events/GameSignals.h"

#include "Platform/Di/SignalBus.h"
#include "Service/Events/AnalyticStrategy.h"
#include "Service/Events/MergeSignal.h"
#include "Service/Events/PersonalOfferPurchasedCloseSignal.h"
#include "Service/Events/PersonalOfferPurchasedSignal.h"
#include "Service/Events/PopupOpenedSignal.h"

void GameSignals::Declare(Platform::SignalBus& bus) {
    // The declarations come first because the bindings below refer to signals the bus must already
    // know.
    bus.DeclareSignal<MergeSignal>();
    bus.DeclareSignal<PopupOpenedSignal>();
    bus.DeclareSignal<PersonalOfferPurchasedSignal>();
    bus.DeclareSignal<PersonalOfferPurchasedCloseSignal>();
    bus.BindSignal<MergeSignal>().ToMethod<AnalyticStrategy>(&AnalyticStrategy::Merge);
    bus.BindSignal<PopupOpenedSignal>().ToMethod<AnalyticStrategy>(&AnalyticStrategy::PopupOpened);
}
