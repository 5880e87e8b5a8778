#pragma once
// One voice: plays its clip once or in a loop at a volume. Each source holds a mixer channel of its
// own for its whole life, so any number of sources play at once and none cuts another off.
// A source that outlives its system plays nothing.
#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

class AudioSystem;

class AudioSource {
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Stops what plays. Null is allowed and plays nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Read by the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // Clamped to 0..1; applies at once, also to a sound already playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // From the start, also when already playing. Without a clip nothing happens.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    friend class AudioSystem;
    void Update(double dt);
    void Orphan();
    bool UsesMixer() const;

    AudioSystem* _system;
    int _channel = -1;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    bool _playing = false;
    bool _mixed = false;   // this play runs on the mixer, not on the frame clock
    bool _looping = false; // the loop flag this play started with
    double _position = 0;  // seconds into the clip, for silent playback
};

} // namespace Platform
