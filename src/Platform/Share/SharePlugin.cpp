/*
 * Records a share request in the log, a file and memory; a set failWith throws before any of them
 * is touched.
 */
#include "Platform/Share/SharePlugin.h"

#include <stdexcept>

#include "Platform/Log/Log.h"

namespace Platform {

void SharePlugin::ShareTextAndImage(const std::optional<std::string>& text, const std::string& imagePath) {
    if (failWith) throw std::runtime_error(*failWith);
    nlohmann::ordered_json record;
    // The key is written even without text, as null.
    record["text"] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    record["image"] = imagePath;
    Log::Info("Share sheet: {}", record.dump());
    _file.Append(record);
    _requests.push_back({text, imagePath});
}

} // namespace Platform
