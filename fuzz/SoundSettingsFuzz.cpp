// The stored sound settings, read as SoundService reads them: what reads has volumes within 0 to 1
// once clamped, and writes text that reads back to the same settings.
#include "FuzzSupport.h"
#include "Platform/Json/Json.h"
#include "Service/Sound/SoundSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = Platform::Json::Read<SoundSettings>(Fuzz::Text(data, size));
    if (!read) return 0;
    SoundSettings settings = read.Get();
    settings.backgroundMusicVolume = SoundSettings::ClampVolume(settings.backgroundMusicVolume);
    settings.soundEffectsVolume = SoundSettings::ClampVolume(settings.soundEffectsVolume);
    for (const float volume : {settings.backgroundMusicVolume, settings.soundEffectsVolume})
        Fuzz::Check(volume >= 0 && volume <= 1, "a clamped volume lies within 0 to 1");
    const std::string written = Platform::Json::Write(settings);
    auto again = Platform::Json::Read<SoundSettings>(written);
    Fuzz::Check(again.Ok() && Platform::Json::Write(again.Get()) == written,
                "settings read back to themselves");
    return 0;
}
