#pragma once
// The signals of the game's bus: the shell's two (combinations, popup openings) and the personal
// offers' two, with the shell's routed to the container's AnalyticStrategy.
namespace Platform {
class SignalBus;
}

class GameSignals {
public:
    // Declares the four signals and routes MergeSignal and PopupOpenedSignal to AnalyticStrategy,
    // resolved from the bus's container when a signal first fires. The bus needs a container.
    static void Declare(Platform::SignalBus& bus);
};
