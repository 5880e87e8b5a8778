/*
 * Probes addresses in a loop and turns the answers into online and offline changes.
 * CheckInternetConnection starts Watch as a task, and Watch then keeps isOnline and tells the
 * popup hub about changes only. The waits share the task scope's token, so the end of the scope
 * stops the loop.
 */
#include "Core/UI/NetworkManager/NetworkManager.h"

#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Config/DeploymentSettings.h"

using namespace Platform;

namespace {

// Applies to one address, so a round over two silent addresses can last 20 seconds before the
// pause of CheckInterval is added.
constexpr std::chrono::milliseconds ProbeTimeout{10000};

} // namespace

NetworkManager::NetworkManager(PopupHub* popupHub, std::shared_ptr<HttpClient> http,
                               std::vector<std::string> probeAddresses)
    : _popupHub(popupHub), _http(std::move(http)), _probeAddresses(std::move(probeAddresses)) {}

std::vector<std::string> NetworkManager::ProbeAddresses(const DeploymentSettings& settings) {
    if (!settings.ConnectivityProbes.empty()) return settings.ConnectivityProbes;
    if (settings.BaseUrl.empty()) return {};
    return {settings.BaseUrl};
}

void NetworkManager::CheckInternetConnection() {
    if (_started) return;
    // Set before the check below, so that error is logged at most once.
    _started = true;
    if (_probeAddresses.empty() || !_http) {
        Platform::Log::Error("Connectivity monitor: no probe address or HTTP client; nothing is watched");
        return;
    }
    _tasks.Start(Watch(), "connectivity monitor");
}

Task<> NetworkManager::Watch() {
    const CancellationToken token = _tasks.Token();
    std::size_t index = 0;
    while (true) {
        HttpRequest request;
        request.url = _probeAddresses[index];
        request.timeout = ProbeTimeout;
        const HttpResponse response = co_await _http->Send(std::move(request), token);

        if (response.IsSuccessStatus()) {
            if (!isOnline) {
                isOnline = true;
                Log::Info("Connectivity monitor: online again");
                if (_popupHub) _tasks.Start(_popupHub->CloseCurrentPopup(), "close the offline popup");
            }
            // The index stays where it is, so the next round starts with the address that has just
            // answered.
            co_await Delay(CheckInterval, token);
            continue;
        }

        // The next address is tried at once, without a pause. With a single address the index goes
        // from 0 to 1, which equals the size, so one failure already means offline.
        ++index;
        if (index < _probeAddresses.size()) continue;
        if (isOnline) {
            isOnline = false;
            Log::Info("Connectivity monitor: offline");
            if (_popupHub) _popupHub->OpenOfflinePopup();
        }
        index = 0;
        co_await Delay(CheckInterval, token);
    }
}
