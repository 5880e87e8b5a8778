/*
 * Lets a scroll call its navigation without a null check.
 */
#include "Core/PooledScroll/NullNavigation.h"

NullNavigation& NullNavigation::Instance() {
    // Built on the first call, and only once even if threads race.
    static NullNavigation instance;
    return instance;
}

Platform::Task<> NullNavigation::Next(Platform::CancellationToken) {
    return Platform::CompletedTask();
}
Platform::Task<> NullNavigation::Back(Platform::CancellationToken) {
    return Platform::CompletedTask();
}
Platform::Task<> NullNavigation::To(int, Platform::CancellationToken) {
    return Platform::CompletedTask();
}
