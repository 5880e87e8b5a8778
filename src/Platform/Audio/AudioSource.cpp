/*
 * A sound runs either on the source's mixer channel or, without a mixer or decoded samples, on the
 * time passed to Update. Play settles which in _mixed, and Stop, IsPlaying and Update follow that
 * choice until the next Play.
 */
#include "Platform/Audio/AudioSource.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Log/Log.h"

namespace Platform {

namespace {
void SetChannelVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}
} // namespace

AudioSource::AudioSource(AudioSystem& system) : _system(&system) {
    _channel = system.Attach(*this);
}

AudioSource::~AudioSource() {
    // The pointer is null after Orphan, when the system went first.
    if (_system) _system->Detach(_channel);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN falls to 0 as well.
    _volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    if (_playing && _mixed) SetChannelVolume(_channel, _volume);
}

bool AudioSource::UsesMixer() const {
    return _system && _system->IsMixerOpen() && _clip && _clip->Chunk();
}

void AudioSource::Play() {
    if (!_clip || !_system) return;
    // Must come before _mixed changes, since Stop uses it to tell whether the old sound is on the
    // channel.
    Stop();
    _position = 0;
    _looping = _loop;
    _mixed = UsesMixer();
    if (!_mixed) {
        _playing = true;
        return;
    }
    SetChannelVolume(_channel, _volume);
    // A loop count of -1 repeats without end; 0 plays once.
    if (Mix_PlayChannel(_channel, _clip->Chunk(), _loop ? -1 : 0) < 0) {
        Log::Warning("Audio: could not play {}: {}", _clip->Name(), Mix_GetError());
        return;
    }
    _playing = true;
}

void AudioSource::Stop() {
    if (_playing && _mixed) Mix_HaltChannel(_channel);
    _playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    return !_mixed || Mix_Playing(_channel) != 0;
}

void AudioSource::Update(double dt) {
    if (!_playing) return;
    if (_mixed) {
        _playing = Mix_Playing(_channel) != 0;
        return;
    }
    _position += dt;
    const double length = _clip->Length();
    if (_position < length) return;
    if (_looping) {
        // Keeps the overshoot: a 2 s clip at 2.5 s goes on from 0.5 s.
        _position = std::fmod(_position, length);
    } else {
        _playing = false;
    }
}

void AudioSource::Orphan() {
    _playing = false;
    _system = nullptr;
    _channel = -1;
}

} // namespace Platform
