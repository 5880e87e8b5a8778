/*
 * Stands in for ISoundService: Play appends to `played`, and Count tells a test how often a kind
 * was requested.
 */
#pragma once
// A sound service that plays nothing and records which kinds were asked for, and when; its switches
// and volumes are plain members.
#include <vector>

#include "Platform/Tasks/Scheduler.h"
#include "Platform/Tasks/Task.h"
#include "Service/Sound/ISoundService.h"

namespace TestSupport {

class FakeSoundService : public ISoundService {
public:
    struct Played {
        GeneralSoundTypes kind;
        double frameTime;
    };

    // The switches are not consulted: a request made with soundToggle off is recorded too. The
    // time comes from the current scheduler, so one must be in place, and the task returned is
    // already complete, so a caller that awaits it is not held up.
    Platform::Task<> Play(GeneralSoundTypes kind, bool, Platform::CancellationToken) override {
        played.push_back({kind, Platform::Scheduler::Current().FrameTime()});
        return Platform::CompletedTask();
    }
    // Each comparison adds 0 or 1, so kinds A, B, A give 2 for A.
    int Count(GeneralSoundTypes kind) const {
        int count = 0;
        for (const auto& p : played)
            count += p.kind == kind;
        return count;
    }

    bool MusicToggle() const override { return musicToggle; }
    void SetMusicToggle(bool value) override { musicToggle = value; }
    bool SoundToggle() const override { return soundToggle; }
    void SetSoundToggle(bool value) override { soundToggle = value; }
    float MusicVolume() const override { return musicVolume; }
    // Stored as given, without clamping: 3 reads back as 3.
    void SetMusicVolume(float value) override { musicVolume = value; }
    float SoundVolume() const override { return soundVolume; }
    void SetSoundVolume(float value) override { soundVolume = value; }
    int BackgroundSoundIndex() const override { return 0; }
    // The index setters drop their value; the getters keep returning 0.
    void SetBackgroundSoundIndex(int) override {}
    int PrepareButtonSoundIndex() const override { return 0; }
    void SetPrepareButtonSoundIndex(int) override {}
    int ElementAddedIndex() const override { return 0; }
    void SetElementAddedIndex(int) override {}

    std::vector<Played> played;
    bool musicToggle = true;
    bool soundToggle = true;
    float musicVolume = 1;
    float soundVolume = 1;
};

} // namespace TestSupport
