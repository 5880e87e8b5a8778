#pragma once
// Saves a rectangle of the screen as a PNG picture for sharing.
#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/Tasks/Task.h"

class IScreenshotManager {
public:
    virtual ~IScreenshotManager() = default;
    // Completes with the saved file's path once the file is written; fails when nothing was saved.
    virtual Platform::Task<std::string> CaptureAndSaveScreenshot(std::string fileName,
                                                                 Platform::Rect rect) = 0;
};
