#pragma once
// The container bindings of the backend client: the transport, the shared context, the plain and
// authorised HTTP services and one service per backend area.
#include "Platform/Di/DiContainer.h"

void BindBackend(Platform::DiContainer& container);
