#pragma once
// Captures screen rectangles at the end of a frame, once everything is drawn, into PNG files in the
// data folder. A scene component so it reaches its frame loop's renderer.
#include <filesystem>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Service/Sharing/IScreenshotManager.h"

class ScreenshotManager : public Platform::Component, public IScreenshotManager {
public:
    explicit ScreenshotManager(std::filesystem::path persistentDataPath)
        : _persistentDataPath(std::move(persistentDataPath)) {}

    // The file is "<data folder>/<fileName>.png", replaced on each capture. A width or height of 0 or
    // less stands for the screen's. Fails when the name would leave the data folder, when the screen
    // cannot be read or encoded, or when the file cannot be written: no older picture is handed out.
    Platform::Task<std::string> CaptureAndSaveScreenshot(std::string fileName, Platform::Rect rect) override;

    // The pixel rectangle read for a rectangle of the screen.
    static Platform::RectInt PixelRect(const Platform::Rect& rect, int screenWidth, int screenHeight);

private:
    Platform::Task<std::string> Capture(std::filesystem::path path, Platform::Rect rect);

    std::filesystem::path _persistentDataPath;
};
