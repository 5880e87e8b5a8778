#pragma once
// The offer popups of the economy: not enough energy, one more machine slot.
namespace Platform {
class DiContainer;
}

void BindOfferPopups(Platform::DiContainer& container);
