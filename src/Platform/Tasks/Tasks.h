#pragma once
// The task library in one include.
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Scheduler.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"
