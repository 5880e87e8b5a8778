#pragma once
// A screen: runs until it hands over, then stops and frees its view.
#include <any>

#include "Platform/Tasks/Task.h"

class IController {
public:
    virtual ~IController() = default;
    virtual Platform::Task<> Run(std::any param) = 0;
    virtual Platform::Task<> Stop() = 0;
    virtual void Dispose() = 0;
};
