#pragma once
// Container bindings of the pinned slots and groups: the group store, the group popup's page pool
// and what every slot is given. The main screen's installer binds the views themselves.
namespace Platform {
class DiContainer;
}

void BindFixedElements(Platform::DiContainer& container);
