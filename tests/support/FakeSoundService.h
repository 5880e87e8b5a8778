#pragma once
// A sound service that plays nothing and records which kinds were asked for, and when.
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

    Platform::Task<> Play(GeneralSoundTypes kind, bool, Platform::CancellationToken) override {
        played.push_back({kind, Platform::Scheduler::Current().FrameTime()});
        return Platform::CompletedTask();
    }
    int Count(GeneralSoundTypes kind) const {
        int count = 0;
        for (const auto& p : played)
            count += p.kind == kind;
        return count;
    }

    bool MusicToggle() const override { return true; }
    void SetMusicToggle(bool) override {}
    bool SoundToggle() const override { return true; }
    void SetSoundToggle(bool) override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override {}
    int BackgroundSoundIndex() const override { return 0; }
    void SetBackgroundSoundIndex(int) override {}
    int PrepareButtonSoundIndex() const override { return 0; }
    void SetPrepareButtonSoundIndex(int) override {}
    int ElementAddedIndex() const override { return 0; }
    void SetElementAddedIndex(int) override {}

    std::vector<Played> played;
};

} // namespace TestSupport
