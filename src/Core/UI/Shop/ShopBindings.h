#pragma once
// Binds the shop popup.
namespace Platform {
class DiContainer;
}

void BindShop(Platform::DiContainer& container);
