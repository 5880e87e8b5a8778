/*
 * Opens SDL_mixer for at most one system, decodes clips and gives each source a channel. A
 * source's index in _channels is its mixer channel number, so entries are emptied and reused but
 * never erased while the system lives. Clips measure their length from decoded bytes in both
 * modes, which lets silent sources end on time. Sources call Attach and Detach themselves, and the
 * destructor orphans those still attached.
 */
#include "Platform/Audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Log/Log.h"

namespace Platform {

namespace {

// SDL_mixer's state is global: at most one system may drive it.
bool mixerTaken = false;

constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferSamples = 1024;

// Gives none when the file cannot be opened; an empty file gives an empty text, which the decoding
// then refuses.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 16-bit stereo takes 16 / 8 * 2 = 4 bytes per frame.
int BytesPerFrame(SDL_AudioFormat format, int channels) {
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}

} // namespace

AudioSystem::AudioSystem(Output best) {
    if (best == Output::Silent) return;
    if (mixerTaken) {
        Log::Error("Audio: another audio system has the mixer; this one stays silent");
        return;
    }
    if (best == Output::Device && OpenMixer(Output::Device)) return;
    if (OpenMixer(Output::Dummy)) return;
    Log::Warning("Audio: no audio output could be opened; playing silently");
}

AudioSystem::~AudioSystem() {
    // Orphaned sources drop their pointer to this system, so their destructors do not call Detach
    // on it later.
    for (AudioSource* source : _channels) {
        if (source) source->Orphan();
    }
    _channels.clear();
    CloseMixer();
}

bool AudioSystem::OpenMixer(Output output) {
    if (output == Output::Dummy) {
        // Overrides SDL_AUDIODRIVER for this one attempt.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The driver is chosen during the start above, so the hint can go at once, on success or
    // failure, and does not affect later starts.
    if (output == Output::Dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!subsystem) {
        Log::Warning("Audio: SDL audio did not start: {}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, BufferSamples) != 0) {
        Log::Warning("Audio: could not open the {} output: {}", output == Output::Dummy ? "dummy" : "audio",
                     Mix_GetError());
        // Balances the successful SDL_InitSubSystem, so a following attempt can start with another
        // driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL is asked for the driver because the environment can select the dummy one even in a
    // Device attempt.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string driverName = driver ? driver : "";
    _output = driverName == "dummy" ? Output::Dummy : Output::Device;
    _ownsMixer = true;
    mixerTaken = true;
    // -1 changes nothing and returns the current number of channels.
    _allocated = Mix_AllocateChannels(-1);
    Log::Info("Audio: playing through SDL's {} driver", driverName);
    return true;
}

void AudioSystem::CloseMixer() {
    // A system that never opened the mixer must not close the one another system is using.
    if (!_ownsMixer) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsMixer = false;
    mixerTaken = false;
    _output = Output::Silent;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) const {
    const auto bytes = ReadFile(file);
    if (!bytes) {
        Log::Error("Audio: cannot read the clip {}", file.string());
        return nullptr;
    }
    const auto name = file.stem().string();
    const auto size = static_cast<int>(bytes->size());

    if (IsMixerOpen()) {
        // The final 1 makes the loader close the memory stream, also on failure. The stream only
        // borrows bytes, which must last until decoding is done.
        AudioClip::ChunkHandle chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), size), 1));
        if (!chunk || chunk->alen == 0) {
            Log::Error("Audio: the clip {} is not playable: {}", file.string(),
                       chunk ? "no samples" : Mix_GetError());
            return nullptr;
        }
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // The chunk is already converted, so its length follows the mixer's format and not the
        // file's. At 44100 Hz in 16-bit stereo, 176400 bytes / 4 / 44100 give 1 second.
        Mix_QuerySpec(&frequency, &format, &channels);
        const double seconds = static_cast<double>(chunk->alen) / BytesPerFrame(format, channels) / frequency;
        return std::make_shared<const AudioClip>(name, seconds, std::move(chunk));
    }

    // Silent: decode only to learn the length, and to refuse what a mixer would refuse.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), size), 1, &spec, &samples, &length)) {
        Log::Error("Audio: the clip {} is not playable: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    // Only length and spec are needed from here on, so freeing now covers the refusal below too.
    SDL_FreeWAV(samples);
    if (length == 0 || spec.freq <= 0 || spec.channels == 0) {
        Log::Error("Audio: the clip {} is not playable: no samples", file.string());
        return nullptr;
    }
    const double seconds =
        static_cast<double>(length) / BytesPerFrame(spec.format, spec.channels) / spec.freq;
    // The null chunk sends sources to the frame clock.
    return std::make_shared<const AudioClip>(name, seconds, nullptr);
}

void AudioSystem::Update(double dt) {
    for (AudioSource* source : _channels) {
        if (source) source->Update(dt);
    }
}

std::size_t AudioSystem::Sources() const {
    return static_cast<std::size_t>(
        std::count_if(_channels.begin(), _channels.end(), [](auto* s) { return s; }));
}

int AudioSystem::Attach(AudioSource& source) {
    // The lowest free channel is reused first: with channels 0 and 2 taken, the next source gets
    // 1.
    auto free = std::find(_channels.begin(), _channels.end(), nullptr);
    const auto channel = static_cast<int>(free - _channels.begin());
    if (free == _channels.end()) {
        _channels.push_back(&source);
    } else {
        *free = &source;
    }
    // With 8 allocated, the source on channel 8 raises the number to 16.
    if (_ownsMixer && channel >= _allocated) {
        // Doubling keeps reallocation (which locks the audio thread) rare as sources are added.
        _allocated = Mix_AllocateChannels(std::max(channel + 1, _allocated * 2));
    }
    return channel;
}

void AudioSystem::Detach(int channel) {
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return;
    // Halted before the slot is freed, so the next source there does not start with this one's
    // sound.
    if (_ownsMixer) Mix_HaltChannel(channel);
    _channels[channel] = nullptr;
}

} // namespace Platform
