/*
 * Turns a rectangle of the rendered screen into a PNG file and returns its path. The file name is
 * checked first; the capture then waits for the end of the frame, reads the pixels, encodes and
 * writes them, and throws at the first step that fails.
 */
#include "Service/Sharing/ScreenshotManager.h"

#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Platform/Render/Png.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Waits.h"

using namespace Platform;

// Fractions are cut off before the size is tested: x 10.7, y 20.2, width 0.5, height 300.9 on a
// 1080x1920 screen gives 10, 20, 1080, 300, since the width became 0.
RectInt ScreenshotManager::PixelRect(const Rect& rect, int screenWidth, int screenHeight) {
    int width = static_cast<int>(rect.width);
    int height = static_cast<int>(rect.height);
    if (width <= 0) width = screenWidth;
    if (height <= 0) height = screenHeight;
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), width, height};
}

// Not a coroutine itself: a refused name throws from this call, before a task exists.
Task<std::string> ScreenshotManager::CaptureAndSaveScreenshot(std::string fileName, Rect rect) {
    const auto path = Files::SafeJoin(_persistentDataPath, fileName + ".png");
    if (!path) throw std::invalid_argument("Screenshot name refused: " + fileName);
    return Capture(*path, rect);
}

Task<std::string> ScreenshotManager::Capture(std::filesystem::path path, Rect rect) {
    // Reading earlier could catch a half-drawn frame. The renderer is looked up only after this
    // wait.
    co_await WaitForEndOfFrame(Tasks().Token());
    Runtime* runtime = Object().GetScene().GetRuntime();
    IRenderer* renderer = runtime ? runtime->Renderer() : nullptr;
    if (!renderer) throw std::runtime_error("No renderer to capture the screen from");

    const RectInt pixels = PixelRect(rect, renderer->Width(), renderer->Height());
    const auto image = renderer->Capture(pixels);
    if (!image) throw std::runtime_error("The screen could not be read");
    const auto png = EncodePng(*image);
    if (png.empty()) throw std::runtime_error("The screenshot could not be encoded");
    if (!Files::WriteAllBytes(path, png))
        throw std::runtime_error("The screenshot could not be written to " + path.string());
    Log::Debug("Screenshot {}x{} saved to {}", pixels.width, pixels.height, path.string());
    co_return path.string();
}
