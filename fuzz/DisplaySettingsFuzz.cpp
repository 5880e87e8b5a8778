// The stored display settings, read through SettingsService: whatever is stored, the settings read,
// and once saved they read back the same.
#include <memory>

#include "FuzzSupport.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Settings/SettingsService.h"
#include "support/FakeUserService.h"

namespace {

std::shared_ptr<TestSupport::FakeUserService> user;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    user = std::make_shared<TestSupport::FakeUserService>();
    user->userId = "u1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& prefs = Fuzz::EmptyPrefs();
    SettingsService service(user, prefs);
    prefs->SetString(user->userId + SettingsService::KeySuffix, Fuzz::Text(data, size));
    const auto settings = service.GetSettings();
    Fuzz::Check(settings != nullptr, "there are always settings");
    service.SaveSettings(std::make_shared<Settings>(*settings));
    const std::string written = Platform::Json::Write(*settings);
    SettingsService reread(user, prefs);
    Fuzz::Check(Platform::Json::Write(*reread.GetSettings()) == written, "saved settings read back the same");
    return 0;
}
