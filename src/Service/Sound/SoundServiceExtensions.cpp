#include "Service/Sound/SoundServiceExtensions.h"

#include "Service/Sound/ISoundService.h"

using namespace Platform;

void SoundServiceExtensions::Play(ISoundService& service, GeneralSoundTypes kind) {
    // A failure (a kind missing from the table) is logged as an unobserved task error.
    service.Play(kind, false, CancellationToken::None()).Forget();
}

Task<> SoundServiceExtensions::Play(ISoundService& service, GeneralSoundTypes kind, CancellationToken token) {
    return service.Play(kind, false, std::move(token));
}

Task<> SoundServiceExtensions::PlayInLoop(ISoundService& service, GeneralSoundTypes kind,
                                          CancellationToken token) {
    return service.Play(kind, true, std::move(token));
}
