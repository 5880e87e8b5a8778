#pragma once
// Plays the game's sounds by kind and keeps the player's sound settings.
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Sound/GeneralSoundTypes.h"

class ISoundService {
public:
    virtual ~ISoundService() = default;

    // Plays one clip of the kind once, or again and again until the token is cancelled when `loop`
    // is set. Finishes at once while effects are off.
    virtual Platform::Task<> Play(GeneralSoundTypes generalSoundType, bool loop,
                                  Platform::CancellationToken cancellationToken) = 0;

    virtual bool MusicToggle() const = 0;
    virtual void SetMusicToggle(bool value) = 0;
    virtual bool SoundToggle() const = 0;
    virtual void SetSoundToggle(bool value) = 0;
    // 0..1; values outside are clamped.
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float value) = 0;
    // The music track to play.
    virtual int BackgroundSoundIndex() const = 0;
    virtual void SetBackgroundSoundIndex(int value) = 0;
    // The variants of PrepareButtonOk and ElementAddedToMachine.
    virtual int PrepareButtonSoundIndex() const = 0;
    virtual void SetPrepareButtonSoundIndex(int value) = 0;
    virtual int ElementAddedIndex() const = 0;
    virtual void SetElementAddedIndex(int value) = 0;
};
