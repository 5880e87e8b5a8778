#pragma once
// Stand-in for the platform app object: the dependency check the game runs before using the services.
#include <string>

#include "Platform/Tasks/Task.h"

namespace Platform::Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string ToString(DependencyStatus status);

class FirebaseApp {
public:
    Task<DependencyStatus> CheckAndFixDependenciesAsync() { co_return dependencyStatus; }

    // Test control: what the next check answers.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

} // namespace Platform::Firebase
