#pragma once
// The placeholder picture ("placeholder64") shown until an icon arrives: a soft grey rounded square.
#include "Platform/Render/IRenderer.h"

Platform::ImageData MakePlaceholderPicture(int size = 64);
