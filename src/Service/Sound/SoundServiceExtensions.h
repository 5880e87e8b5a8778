#pragma once
// Shorthand for the common ways of playing a sound.
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Sound/GeneralSoundTypes.h"

class ISoundService;

class SoundServiceExtensions {
public:
    // Once, not awaited: the form nearly every caller uses.
    static void Play(ISoundService& service, GeneralSoundTypes kind);
    static Platform::Task<> Play(ISoundService& service, GeneralSoundTypes kind,
                                 Platform::CancellationToken token);
    static Platform::Task<> PlayInLoop(ISoundService& service, GeneralSoundTypes kind,
                                       Platform::CancellationToken token);
};
