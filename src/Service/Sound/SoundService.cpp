/*
 * Plays music and effects through audio sources that the service owns, with settings kept as JSON
 * in the preferences. Init must run first: it loads the settings, gives each music track its own
 * looping source, indexes the effect clips by kind and variant, and fills a pool of effect
 * sources. Play then picks a clip, borrows a source from the pool and gives it back when the sound
 * ends or is cancelled. The setters change the settings in memory and store them.
 */
#include "Service/Sound/SoundService.h"

#include <stdexcept>
#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Waits.h"

using namespace Platform;

SoundService::SoundService(std::shared_ptr<PlayerPrefs> playerPrefs, std::shared_ptr<AudioSystem> audio)
    : _playerPrefs(std::move(playerPrefs)), _audio(std::move(audio)), _random(std::random_device{}()) {
    if (!_playerPrefs || !_audio)
        throw std::invalid_argument("The sound service needs preferences and an audio output");
}

// Destroying the owned sources needs the complete AudioSource type, which is included here.
SoundService::~SoundService() = default;

Task<> SoundService::Init() {
    // A second call does nothing, so sources are not created twice.
    if (_init) co_return;
    LoadSettings();

    const auto& music = backgroundSoundMap.backgroundMusic;
    for (std::size_t track = 0; track < music.size(); ++track) {
        AudioSource* source = AddSource();
        source->SetClip(music[track]);
        source->SetLoop(true);
        source->SetVolume(_soundSettings.backgroundMusicVolume);
        // The key is the track's position in the list, the same number SetBackgroundSoundIndex
        // takes.
        _backgroundMusic[static_cast<int>(track)] = source;
    }
    if (_soundSettings.backgroundMusicEnabled)
        if (auto* track = CurrentTrack()) track->Play();

    for (const auto& model : soundScriptableObject.soundModels) {
        // try_emplace leaves an existing entry alone, so the first listing of a kind and variant
        // wins.
        const auto [_, added] =
            _sounds.try_emplace({model.generalSoundType, model.temporaryIndex}, model.sounds);
        if (!added)
            Log::Warning("Sound table: {} variant {} is listed twice; the first entry is used",
                         ToString(model.generalSoundType), model.temporaryIndex);
    }
    // _effectSources lists every effect source, while _audioSources holds only the free ones.
    for (int i = 0; i < PoolSize; ++i) {
        AudioSource* source = AddSource();
        _effectSources.push_back(source);
        _audioSources.push_back(source);
    }
    _init = true;
}

// With nothing stored the defaults apply and are not written. An unreadable record is overwritten
// with the defaults, so the next start does not meet it again.
void SoundService::LoadSettings() {
    _soundSettings = SoundSettings{};
    if (!_playerPrefs->HasKey(SoundSettingsKey)) return;
    const std::string stored = _playerPrefs->GetString(SoundSettingsKey);
    auto read = Json::Read<SoundSettings>(stored);
    if (!read) {
        // Sound keeps working: the defaults replace what cannot be read.
        Log::Error("Sound settings under \"{}\" cannot be read ({}): '{}'; using the defaults",
                   SoundSettingsKey, read.Error(), stored);
        Save();
        return;
    }
    _soundSettings = std::move(read).Get();
    // Stored volumes did not pass through the setters in this run, so they are clamped here as
    // well.
    _soundSettings.backgroundMusicVolume = SoundSettings::ClampVolume(_soundSettings.backgroundMusicVolume);
    _soundSettings.soundEffectsVolume = SoundSettings::ClampVolume(_soundSettings.soundEffectsVolume);
}

// The whole record sits under one key, so changing one setting rewrites them all.
void SoundService::Save() {
    _playerPrefs->SetString(SoundSettingsKey, Json::Write(_soundSettings));
}

void SoundService::SetMusicToggle(bool value) {
    _soundSettings.backgroundMusicEnabled = value;
    if (auto* track = CurrentTrack()) {
        if (value)
            track->Play();
        else
            track->Stop();
    }
    Save();
}

void SoundService::SetSoundToggle(bool value) {
    // Play reads the flag when it starts, so effects already running are not stopped.
    _soundSettings.soundEffectsEnabled = value;
    Save();
}

void SoundService::SetMusicVolume(float value) {
    _soundSettings.backgroundMusicVolume = SoundSettings::ClampVolume(value);
    if (auto* track = CurrentTrack()) track->SetVolume(_soundSettings.backgroundMusicVolume);
    Save();
}

void SoundService::SetSoundVolume(float value) {
    // Takes effect from the next Play; sources already playing keep the volume they were given.
    _soundSettings.soundEffectsVolume = SoundSettings::ClampVolume(value);
    Save();
}

void SoundService::SetBackgroundSoundIndex(int value) {
    _backgroundSoundIndex = value;
    // The playing index moves only to a track that exists, which is why CurrentTrack() can be used
    // without a null test at the end.
    if (!_backgroundMusic.contains(value)) {
        Log::Error("SoundService: there is no music track {}; the current one plays on", value);
        return;
    }
    if (auto* track = CurrentTrack()) track->Stop();
    _currentBackgroundMusicIndex = value;
    CurrentTrack()->Play();
}

// Null when no track has the current index, as before Init or with an empty music list, so callers
// test the result.
AudioSource* SoundService::CurrentTrack() const {
    const auto it = _backgroundMusic.find(_currentBackgroundMusicIndex);
    return it == _backgroundMusic.end() ? nullptr : it->second;
}

// The service keeps ownership and hands out a plain pointer. Each source is allocated separately,
// so the pointer stays valid when more are added.
AudioSource* SoundService::AddSource() {
    _sources.push_back(std::make_unique<AudioSource>(*_audio));
    return _sources.back().get();
}

// When all sources are busy the pool grows instead of cutting off a sound. The new source is not
// listed as free, since it is handed out at once; ReturnSource adds it later.
AudioSource* SoundService::TakeSource() {
    if (_audioSources.empty()) {
        AudioSource* source = AddSource();
        _effectSources.push_back(source);
        return source;
    }
    AudioSource* source = _audioSources.front();
    _audioSources.pop_front();
    return source;
}

void SoundService::ReturnSource(AudioSource* source) {
    // Stopped first, so a source cut off by cancellation is silent before it can be borrowed
    // again.
    source->Stop();
    _audioSources.push_back(source);
}

// Only two kinds have variants; the others are looked up under variant 0. The result refers into
// _sounds, which Init fills once.
const SoundService::Clip& SoundService::ChooseClip(GeneralSoundTypes kind) {
    int variant = 0;
    if (kind == GeneralSoundTypes::ElementAddedToMachine) variant = _elementAddedIndex;
    if (kind == GeneralSoundTypes::PrepareButtonOk) variant = _prepareButtonSoundIndex;
    const auto it = _sounds.find({kind, variant});
    // An empty list is refused here too: the draw below has inclusive bounds, so three clips give
    // 0 to 2, but with none the upper bound would wrap round.
    if (it == _sounds.end() || it->second.empty())
        throw std::out_of_range("SoundService: no clip for " + std::string(ToString(kind)) + " variant " +
                                std::to_string(variant));
    const auto& clips = it->second;
    // Every clip of the list may be drawn.
    std::uniform_int_distribution<std::size_t> draw(0, clips.size() - 1);
    return clips[draw(_random)];
}

Task<> SoundService::Play(GeneralSoundTypes generalSoundType, bool loop,
                          CancellationToken cancellationToken) {
    if (!_init) throw std::logic_error("SoundService.Play before Init");
    if (!_soundSettings.soundEffectsEnabled) co_return;
    // Chosen before a source is borrowed: if this throws, the pool has lost nothing.
    const Clip& clip = ChooseClip(generalSoundType);
    AudioSource* source = TakeSource();
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetVolume(_soundSettings.soundEffectsVolume);
    Task<> playing = loop ? PlayLooped(source, std::move(cancellationToken))
                          : PlayOnce(source, std::move(cancellationToken));
    co_await playing;
}

Task<> SoundService::PlayOnce(AudioSource* source, CancellationToken token) {
    source->Play();
    bool cancelled = false;
    try {
        // The predicate runs from the frame loop, outside this task: it checks the service itself.
        WaitAwaiter ended = WaitUntil(
            [self = ObjectRef<SoundService>(this), source] { return !self || !source->IsPlaying(); }, token);
        co_await ended;
    } catch (const OperationCanceledException&) {
        // The cancellation is only noted, so that the source returns to the pool before the
        // exception is thrown again below.
        cancelled = true;
    }
    // Must come before ReturnSource, which touches the service's members.
    co_await Checkpoint(); // the service is gone, and the source with it
    ReturnSource(source);
    if (cancelled) throw OperationCanceledException();
}

// Cancelling is the normal way to end a loop, so this returns quietly where PlayOnce throws. The
// first start comes one frame after the call, and a token cancelled beforehand means no sound at
// all.
Task<> SoundService::PlayLooped(AudioSource* source, CancellationToken token) {
    // The clip does not loop on the source: it is started again within a frame of ending.
    while (!token.IsCancellationRequested()) {
        WaitAwaiter frame = NextFrame(Tasks().Token());
        co_await frame;
        // Checked again because the token may have been cancelled during the wait; otherwise a
        // finished clip would start once more.
        if (token.IsCancellationRequested()) break;
        if (!source->IsPlaying()) source->Play();
    }
    ReturnSource(source);
}

// Null for a track number that is not in the list.
const AudioSource* SoundService::MusicSource(int track) const {
    const auto it = _backgroundMusic.find(track);
    return it == _backgroundMusic.end() ? nullptr : it->second;
}

std::vector<const AudioSource*> SoundService::EffectSources() const {
    // A copy of the pointers, covering busy and free sources alike, including those added when the
    // pool ran out.
    return {_effectSources.begin(), _effectSources.end()};
}
