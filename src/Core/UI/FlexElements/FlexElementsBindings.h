#pragma once
// The recently-used panel's page factory.
namespace Platform {
class DiContainer;
}

void BindFlexElements(Platform::DiContainer& container);
