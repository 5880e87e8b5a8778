#pragma once
// A scroll that a navigation component may drive.
#include "Core/PooledScroll/IFunctionalityScrollBehaviour.h"

class INavigationScroll : public virtual IFunctionalityScrollBehaviour {};
