/*
 * Forwards the text and picture path unchanged to the share plugin, which it keeps alive through a
 * shared pointer; a missing text is passed on as an empty optional.
 */
#pragma once
// Shares through the platform's native share plugin.
#include <memory>

#include "Platform/Share/SharePlugin.h"
#include "Service/Sharing/ISharingService.h"

class SharingService : public ISharingService {
public:
    explicit SharingService(std::shared_ptr<Platform::SharePlugin> plugin) : _plugin(std::move(plugin)) {}

    void Share(const std::optional<std::string>& text, const std::string& imagePath) override {
        _plugin->ShareTextAndImage(text, imagePath);
    }

private:
    std::shared_ptr<Platform::SharePlugin> _plugin;
};
