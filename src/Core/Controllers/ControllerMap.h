#pragma once
// The screens the root controller can run.
#include <cstdint>

enum class ControllerMap : std::int32_t {
    StartGame = 0,
    ClassicMode = 1,
    ExtraMode = 2,
};
