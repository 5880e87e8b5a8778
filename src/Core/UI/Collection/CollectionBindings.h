#pragma once
// Container bindings of the collection browser.
namespace Platform {
class DiContainer;
}

void BindCollection(Platform::DiContainer& container);
