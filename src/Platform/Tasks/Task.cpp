#include "Platform/Tasks/Task.h"

#include "Platform/Log/Log.h"

namespace Platform::Detail {

void ReportUnobserved(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // Cancellation is how a flow ends early, not a fault.
    } catch (const std::exception& e) {
        Log::Error("Unobserved task error: {}", e.what());
    } catch (...) {
        Log::Error("Unobserved task error: unknown exception");
    }
}

} // namespace Platform::Detail
