#pragma once
// Watches whether the internet can be reached by fetching probe addresses in turn every five
// seconds: when none answers it opens the offline popup, once per loss; when one answers again it
// closes the current popup. The loop runs only once CheckInternetConnection is called.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform {
class HttpClient;
}

class PopupHub;
struct DeploymentSettings;

class NetworkManager {
public:
    static constexpr double CheckInterval = 5; // seconds of frame time

    NetworkManager(PopupHub* popupHub, std::shared_ptr<Platform::HttpClient> http,
                   std::vector<std::string> probeAddresses);
    // Its destruction ends the loop.
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // The settings' probes, or the backend's address when they name none.
    static std::vector<std::string> ProbeAddresses(const DeploymentSettings& settings);

    // Starts the watching loop and returns at once; a second call does nothing.
    void CheckInternetConnection();

    bool IsOnline() const { return isOnline; }
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> Watch();

    Platform::ObjectRef<PopupHub> _popupHub;
    bool isOnline = true;
    std::shared_ptr<Platform::HttpClient> _http;
    std::vector<std::string> _probeAddresses;
    bool _started = false;
    Platform::TaskScope _tasks; // last: ends the loop before the members it uses
};
