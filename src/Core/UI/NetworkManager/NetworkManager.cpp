#include "Core/UI/NetworkManager/NetworkManager.h"

#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Config/DeploymentSettings.h"

using namespace Platform;

namespace {

constexpr std::chrono::milliseconds ProbeTimeout{10000};

} // namespace

NetworkManager::NetworkManager(PopupHub* popupHub, std::shared_ptr<HttpClient> http,
                               std::vector<std::string> probeAddresses)
    : _popupHub(popupHub), _http(std::move(http)), _probeAddresses(std::move(probeAddresses)) {}

NetworkManager::~NetworkManager() {
    _cancellation.Cancel();
}

std::vector<std::string> NetworkManager::ProbeAddresses(const DeploymentSettings& settings) {
    if (!settings.ConnectivityProbes.empty()) return settings.ConnectivityProbes;
    if (settings.BaseUrl.empty()) return {};
    return {settings.BaseUrl};
}

void NetworkManager::CheckInternetConnection() {
    if (_started) return;
    _started = true;
    if (_probeAddresses.empty() || !_http) {
        Platform::Log::Error("Connectivity monitor: no probe address or HTTP client; nothing is watched");
        return;
    }
    WatchAsync(weak_from_this(), _cancellation.Token()).Forget();
}

Task<> NetworkManager::WatchAsync(std::weak_ptr<NetworkManager> weak, CancellationToken token) {
    try {
        std::size_t index = 0;
        while (true) {
            auto self = weak.lock();
            if (!self) co_return;
            HttpRequest request;
            request.url = self->_probeAddresses[index];
            request.timeout = ProbeTimeout;
            auto http = self->_http;
            self.reset();
            const HttpResponse response = co_await http->Send(std::move(request), token);
            self = weak.lock();
            if (!self) co_return;

            if (response.IsSuccessStatus()) {
                if (!self->isOnline) {
                    self->isOnline = true;
                    Log::Info("Connectivity monitor: online again");
                    if (self->_popupHub) self->_popupHub->CloseCurrentPopup().Forget();
                }
                self.reset();
                co_await Delay(CheckInterval, token);
                continue;
            }

            ++index;
            if (index < self->_probeAddresses.size()) continue;
            if (self->isOnline) {
                self->isOnline = false;
                Log::Info("Connectivity monitor: offline");
                if (self->_popupHub) self->_popupHub->OpenOfflinePopup();
            }
            index = 0;
            self.reset();
            co_await Delay(CheckInterval, token);
        }
    } catch (const OperationCanceledException&) {
        // The monitor went away.
    } catch (const std::exception& e) {
        Log::Error("Connectivity monitor stopped: {}", e.what());
    }
}
