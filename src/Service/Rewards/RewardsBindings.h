#pragma once
// Binds the reward service.
namespace Platform {
class DiContainer;
}

void BindRewards(Platform::DiContainer& container);
