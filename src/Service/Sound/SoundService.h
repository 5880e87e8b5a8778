#pragma once
// Plays the background music and the sound effects by kind, and keeps the player's sound settings in
// the preferences store. Effects play on a pool of reusable sources that grows when a burst needs
// more; every music track has a looping source of its own, and one track plays at a time.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Service/Sound/BackgroundSoundMap.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundScriptableObject.h"
#include "Service/Sound/SoundSettings.h"

namespace Platform {
class AudioSource;
class AudioSystem;
class PlayerPrefs;
} // namespace Platform

class SoundService : public Platform::Component, public ISoundService {
public:
    static constexpr int PoolSize = 5;
    static constexpr std::string_view SoundSettingsKey = "SoundSettings";

    // Template data, set before Init.
    SoundScriptableObject soundScriptableObject;
    BackgroundSoundMap backgroundSoundMap;

    // Throws std::invalid_argument when either is missing.
    SoundService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                 std::shared_ptr<Platform::AudioSystem> audio);
    ~SoundService() override;

    // Once: reads the settings, makes the music and effect sources and starts the current track when
    // music is on. Stored settings that are not valid JSON are replaced by the defaults.
    Platform::Task<> Init();

    // Fails when Init has not run, or when the table has no clip for the kind and variant.
    Platform::Task<> Play(GeneralSoundTypes generalSoundType, bool loop,
                          Platform::CancellationToken cancellationToken) override;

    bool MusicToggle() const override { return _soundSettings.backgroundMusicEnabled; }
    void SetMusicToggle(bool value) override;
    bool SoundToggle() const override { return _soundSettings.soundEffectsEnabled; }
    void SetSoundToggle(bool value) override;
    float MusicVolume() const override { return _soundSettings.backgroundMusicVolume; }
    void SetMusicVolume(float value) override;
    float SoundVolume() const override { return _soundSettings.soundEffectsVolume; }
    void SetSoundVolume(float value) override;
    int BackgroundSoundIndex() const override { return _backgroundSoundIndex; }
    void SetBackgroundSoundIndex(int value) override;
    int PrepareButtonSoundIndex() const override { return _prepareButtonSoundIndex; }
    void SetPrepareButtonSoundIndex(int value) override { _prepareButtonSoundIndex = value; }
    int ElementAddedIndex() const override { return _elementAddedIndex; }
    void SetElementAddedIndex(int value) override { _elementAddedIndex = value; }

    // Test surface.
    const Platform::AudioSource* MusicSource(int track) const;
    // Every effect source made so far, idle or playing.
    std::vector<const Platform::AudioSource*> EffectSources() const;
    std::size_t IdleEffectSources() const { return _audioSources.size(); }
    void SetRandomSeed(unsigned seed) { _random.seed(seed); }

private:
    using Clip = std::shared_ptr<const Platform::AudioClip>;

    void LoadSettings();
    void Save();
    Platform::AudioSource* AddSource();
    Platform::AudioSource* TakeSource();
    void ReturnSource(Platform::AudioSource* source);
    Platform::AudioSource* CurrentTrack() const;
    const Clip& ChooseClip(GeneralSoundTypes kind);

    Platform::Task<> PlayOnce(Platform::AudioSource* source, Platform::CancellationToken token);
    Platform::Task<> PlayLooped(Platform::AudioSource* source, Platform::CancellationToken token);

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::shared_ptr<Platform::AudioSystem> _audio;
    // The sources of the service's object; the maps and the queue below point into it.
    std::vector<std::unique_ptr<Platform::AudioSource>> _sources;

    std::map<std::pair<GeneralSoundTypes, int>, std::vector<Clip>> _sounds;
    std::map<int, Platform::AudioSource*> _backgroundMusic;
    std::deque<Platform::AudioSource*> _audioSources;
    SoundSettings _soundSettings;
    bool _init = false;
    int _currentBackgroundMusicIndex = 0;
    int _backgroundSoundIndex = 0;
    int _prepareButtonSoundIndex = 0;
    int _elementAddedIndex = 0;
    std::vector<Platform::AudioSource*> _effectSources;
    std::mt19937 _random;
};
