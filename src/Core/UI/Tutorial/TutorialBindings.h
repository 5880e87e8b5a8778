#pragma once
// The walkthrough's bindings: a new overlay under the root canvas for every resolution, its six
// steps made afresh for each overlay, the arrow and finger factories, and the settings popup's
// replay. The main screen binds the TutorialScreen the steps find their targets on.
namespace Platform {
class DiContainer;
}

void BindTutorial(Platform::DiContainer& container);
