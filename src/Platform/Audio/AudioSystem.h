#pragma once
// The program's sound output over SDL audio and SDL2_mixer, and the clips it plays.
//
// Without a usable device it opens SDL's dummy driver instead, where playback runs in real time and
// nothing is heard. If even that fails it runs silent: sources then play by the frame clock given to
// Update, so what they report (playing, finished) reads the same with or without sound.
// Only one system opens the mixer at a time; a second one runs silent.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

class AudioSource;

class AudioSystem {
public:
    enum class Output { Device, Dummy, Silent };

    // Tries the outputs from `best` down: Device, then Dummy, then Silent.
    explicit AudioSystem(Output best = Output::Device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Output GetOutput() const { return _output; }
    bool IsMixerOpen() const { return _output != Output::Silent; }

    // A WAV file, converted for this output. A missing or unreadable file logs an error and gives null;
    // a source given a null clip plays nothing.
    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file) const;

    // Once per frame: notes the sources whose clip ended, and moves silent playback on by dt.
    void Update(double dt);

    // Mixer channels in use by sources (each source has one).
    std::size_t Sources() const;

private:
    friend class AudioSource;
    int Attach(AudioSource& source);
    void Detach(int channel);
    bool OpenMixer(Output output);
    void CloseMixer();

    Output _output = Output::Silent;
    bool _ownsMixer = false;
    std::vector<AudioSource*> _channels; // by mixer channel; null when free
    int _allocated = 0;
};

} // namespace Platform
