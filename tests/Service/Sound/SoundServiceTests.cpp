/*
 * Checks the sound service over silent audio output: stored settings, music tracks, and effects
 * played from a pool of sources. The fixture feeds each runtime frame to the audio system, so
 * advancing the runtime is what makes clips run out and waiting tasks continue. Effects take an
 * idle source when they start and give it back when the clip ends or the token is cancelled, which
 * the tests follow by counting idle sources. Settings are written to preferences as JSON text and
 * compared in full.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Sound/SoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

using Clip = std::shared_ptr<const AudioClip>;

// The chunk handle is empty because the tests depend only on a clip's name and its length in
// seconds.
Clip MakeClip(const std::string& name, double seconds = 0.1) {
    return std::make_shared<const AudioClip>(name, seconds, AudioClip::ChunkHandle{});
}

constexpr const char* DefaultsJson =
    R"({"backgroundMusicEnabled":true,"soundEffectsEnabled":true,"backgroundMusicVolume":0.7,"soundEffectsVolume":0.7})";

// Owns what outlives a single service: preferences, audio output and runtime. Several services can
// be made in one fixture, which is how a second launch is played.
struct SoundFixture {
    SoundFixture() {
        // Ties audio time to frame time; without this handler no clip would ever reach its end,
        // however far a test advances.
        audioUpdate = runtime.AddPhaseHandler(FramePhase::Update, [this](float dt) { audio->Update(dt); });
    }
    // The handler captures this fixture and uses its audio system, which is destroyed before the
    // runtime, so it has to be removed first.
    ~SoundFixture() { runtime.RemovePhaseHandler(audioUpdate); }

    // A fresh service over the same preferences and audio output.
    SoundService& MakeService() {
        // An earlier service is not removed from the scene; after a second call both exist and
        // share the same preferences and audio.
        auto& service =
            runtime.GetScene().CreateObject("SoundService").AddComponent<SoundService>(prefs, audio);
        // A fixed seed makes the random choice of clips the same on each run.
        service.SetRandomSeed(7);
        service.backgroundSoundMap.backgroundMusic = {MakeClip("track0", 4), MakeClip("track1", 4)};
        // Each row is a kind, its clips and a variant number. ElementAddedToMachine has two rows,
        // so the variant decides between added0 and added1. ShopIconTap is deliberately absent,
        // since a later test needs a kind that is not found.
        service.soundScriptableObject.soundModels = {
            {GeneralSoundTypes::GeneralButtonClick, {MakeClip("click")}, 0},
            {GeneralSoundTypes::ElementCreated,
             {MakeClip("created1"), MakeClip("created2"), MakeClip("created3")},
             0},
            {GeneralSoundTypes::ElementAddedToMachine, {MakeClip("added0")}, 0},
            {GeneralSoundTypes::ElementAddedToMachine, {MakeClip("added1")}, 1},
            {GeneralSoundTypes::AfterPrepareOkMachineSoundTime, {MakeClip("machine", 0.2)}, 0},
        };
        return service;
    }
    // Init has to finish without a frame being run. Reading its result afterwards throws any error
    // it held, so a failed start does not go unnoticed.
    SoundService& Started() {
        auto& service = MakeService();
        auto init = service.Init();
        EXPECT_TRUE(init.IsCompleted());
        init.Result();
        return service;
    }
    // Gives the first playing source in pool order, or null when there is none. With several
    // effects running it says nothing about the others, so tests that read the clip from it keep
    // to one effect at a time.
    const AudioSource* Playing(const SoundService& service) const {
        for (const auto* source : service.EffectSources())
            if (source->IsPlaying()) return source;
        return nullptr;
    }
    std::string StoredSettings() const { return prefs->GetString("SoundSettings"); }
    void Frame() { runtime.Frame(1.0 / 60); }

    TestSupport::TempDir dir;
    Runtime runtime;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir / "prefs.sqlite");
    std::shared_ptr<AudioSystem> audio = std::make_shared<AudioSystem>(AudioSystem::Output::Silent);
    std::uint64_t audioUpdate = 0;
};

} // namespace

TEST(SoundService, FirstLaunchUsesTheDefaultsAndStoresNothingUntilAChange) {
    SoundFixture f;
    auto& service = f.Started();
    EXPECT_TRUE(service.MusicToggle());
    EXPECT_TRUE(service.SoundToggle());
    EXPECT_FLOAT_EQ(service.MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(service.SoundVolume(), 0.7f);
    EXPECT_FALSE(f.prefs->HasKey("SoundSettings"));
    ASSERT_NE(service.MusicSource(0), nullptr);
    EXPECT_TRUE(service.MusicSource(0)->IsPlaying());
    EXPECT_TRUE(service.MusicSource(0)->Loop());
    EXPECT_FALSE(service.MusicSource(1)->IsPlaying());
    // The pool starts with five idle sources; the counts in the other tests are measured from this
    // number.
    EXPECT_EQ(service.IdleEffectSources(), 5u);

    service.SetSoundVolume(0.25f);
    service.SetMusicToggle(false);
    EXPECT_EQ(
        f.StoredSettings(),
        R"({"backgroundMusicEnabled":false,"soundEffectsEnabled":true,"backgroundMusicVolume":0.7,"soundEffectsVolume":0.25})");

    // A second service over the same preferences must start with the music off and the volume at
    // 0.25, as the first one left them.
    auto& again = f.Started();
    EXPECT_FALSE(again.MusicToggle());
    EXPECT_FLOAT_EQ(again.SoundVolume(), 0.25f);
    EXPECT_FALSE(again.MusicSource(0)->IsPlaying());
}

TEST(SoundService, StoredSettingsThatCannotBeReadFallBackToTheDefaultsAndAreRewritten) {
    // The cases include plain text, an object cut off in the middle of a value, and an array,
    // which is valid JSON but has the wrong shape.
    for (const char* stored :
         {"not json", "{\"backgroundMusicEnabled\": tru", "[true, true, 0.5, 0.5]", ""}) {
        SCOPED_TRACE(stored);
        SoundFixture f;
        f.prefs->SetString("SoundSettings", stored);
        TestSupport::LogCapture log;
        auto& service = f.Started();
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_TRUE(service.MusicToggle());
        EXPECT_FLOAT_EQ(service.SoundVolume(), 0.7f);
        // Unlike a first launch, where no key is written, unreadable text is replaced by the
        // defaults during the start.
        EXPECT_EQ(f.StoredSettings(), DefaultsJson);
        EXPECT_TRUE(service.MusicSource(0)->IsPlaying());
    }
}

TEST(SoundService, VolumesAreClampedWhenReadAndWhenSet) {
    SoundFixture f;
    // Both volumes lie outside the range 0 to 1: the 3 must be read as 1 and the -1 as 0.
    f.prefs->SetString(
        "SoundSettings",
        R"({"backgroundMusicEnabled":true,"soundEffectsEnabled":true,"backgroundMusicVolume":3,"soundEffectsVolume":-1})");
    auto& service = f.Started();
    EXPECT_FLOAT_EQ(service.MusicVolume(), 1);
    EXPECT_FLOAT_EQ(service.SoundVolume(), 0);
    EXPECT_FLOAT_EQ(service.MusicSource(0)->Volume(), 1);

    service.SetMusicVolume(-0.5f);
    service.SetSoundVolume(1.5f);
    // The clamped value has to reach the source that is already playing as well as the stored
    // text: -0.5 becomes 0, and 1.5 becomes 1.
    EXPECT_FLOAT_EQ(service.MusicSource(0)->Volume(), 0);
    EXPECT_EQ(
        f.StoredSettings(),
        R"({"backgroundMusicEnabled":true,"soundEffectsEnabled":true,"backgroundMusicVolume":0.0,"soundEffectsVolume":1.0})");
    SoundServiceExtensions::Play(service, GeneralSoundTypes::GeneralButtonClick);
    ASSERT_NE(f.Playing(service), nullptr);
    EXPECT_FLOAT_EQ(f.Playing(service)->Volume(), 1);
}

TEST(SoundService, TheSwitchesMuteMusicAndLaterEffects) {
    SoundFixture f;
    auto& service = f.Started();
    // The same source is watched through both switches, so turning music back on must restart this
    // one.
    const auto* music = service.MusicSource(0);
    service.SetMusicToggle(false);
    EXPECT_FALSE(music->IsPlaying());
    service.SetMusicToggle(true);
    EXPECT_TRUE(music->IsPlaying());

    CancellationTokenSource loop;
    auto running = SoundServiceExtensions::PlayInLoop(
        service, GeneralSoundTypes::AfterPrepareOkMachineSoundTime, loop.Token());
    // A loop takes its source only a frame after the call, so it must get that frame before
    // effects are switched off.
    f.Frame();
    service.SetSoundToggle(false);
    auto muted = SoundServiceExtensions::Play(service, GeneralSoundTypes::GeneralButtonClick, {});
    // A muted effect is not an error: its task is complete at once and it takes no source.
    EXPECT_TRUE(muted.IsCompleted());
    EXPECT_EQ(service.IdleEffectSources(), 4u); // only the loop holds a source
    // A loop already running goes on until its token is cancelled.
    f.runtime.Advance(0.5);
    // Half a second is two and a half lengths of the 0.2 second clip, so the loop must have
    // restarted it while effects were off.
    EXPECT_NE(f.Playing(service), nullptr);
    EXPECT_FALSE(running.IsCompleted());
    loop.Cancel();
    f.Frame();
    EXPECT_TRUE(running.IsCompleted());
}

TEST(SoundService, BackgroundSoundIndexSwitchesTrackWhetherMusicIsOnOrOff) {
    SoundFixture f;
    auto& service = f.Started();
    service.SetMusicToggle(false);
    // Choosing a track starts it even though the music switch is off, and track 0 stays stopped.
    service.SetBackgroundSoundIndex(1);
    EXPECT_EQ(service.BackgroundSoundIndex(), 1);
    EXPECT_FALSE(service.MusicSource(0)->IsPlaying());
    EXPECT_TRUE(service.MusicSource(1)->IsPlaying());

    TestSupport::LogCapture log;
    // Only tracks 0 and 1 exist. An index out of range is logged and the current track goes on
    // playing.
    service.SetBackgroundSoundIndex(5);
    EXPECT_TRUE(log.Contains("no music track 5"));
    EXPECT_TRUE(service.MusicSource(1)->IsPlaying());
}

TEST(SoundService, AOneShotReturnsItsSourceWhenItsClipEnds) {
    SoundFixture f;
    auto& service = f.Started();
    auto played = SoundServiceExtensions::Play(service, GeneralSoundTypes::GeneralButtonClick, {});
    ASSERT_NE(f.Playing(service), nullptr);
    EXPECT_EQ(f.Playing(service)->Clip()->Name(), "click");
    EXPECT_EQ(service.IdleEffectSources(), 4u);
    // Longer than the clip's 0.1 seconds, which leaves some frames for its end to be noticed and
    // the source returned.
    f.runtime.Advance(0.15);
    EXPECT_TRUE(played.IsCompleted());
    EXPECT_EQ(f.Playing(service), nullptr);
    EXPECT_EQ(service.IdleEffectSources(), 5u);

    // Cancelled before its clip ends: stopped, returned, and the task ends as cancelled.
    CancellationTokenSource cancel;
    auto cut = SoundServiceExtensions::Play(service, GeneralSoundTypes::GeneralButtonClick, cancel.Token());
    cancel.Cancel();
    // Cancelling is followed by a frame before the checks, since the waiting task needs one to
    // notice the token and clean up.
    f.Frame();
    ASSERT_TRUE(cut.IsCompleted());
    EXPECT_THROW(cut.Result(), OperationCanceledException);
    EXPECT_EQ(f.Playing(service), nullptr);
    EXPECT_EQ(service.IdleEffectSources(), 5u);
}

TEST(SoundService, ALoopRestartsItsClipUntilCancelled) {
    SoundFixture f;
    auto& service = f.Started();
    CancellationTokenSource cancel;
    auto loop = SoundServiceExtensions::PlayInLoop(service, GeneralSoundTypes::AfterPrepareOkMachineSoundTime,
                                                   cancel.Token());
    EXPECT_EQ(f.Playing(service), nullptr); // the first start comes a frame later
    f.Frame();
    const auto* source = f.Playing(service);
    ASSERT_NE(source, nullptr);
    // The source's own loop flag stays off, so the repeats come from starting the clip again each
    // time it ends.
    EXPECT_FALSE(source->Loop());
    f.runtime.Advance(1); // five times the clip's length
    EXPECT_TRUE(source->IsPlaying());
    cancel.Cancel();
    f.Frame();
    EXPECT_TRUE(loop.IsCompleted());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(service.IdleEffectSources(), 5u);

    // Cancelled in the frame it was asked for: it never starts.
    CancellationTokenSource early;
    auto never = SoundServiceExtensions::PlayInLoop(
        service, GeneralSoundTypes::AfterPrepareOkMachineSoundTime, early.Token());
    // The loop would start one frame after the call, so a token cancelled before that frame must
    // leave the pool untouched.
    early.Cancel();
    f.Frame();
    EXPECT_TRUE(never.IsCompleted());
    EXPECT_EQ(f.Playing(service), nullptr);
    EXPECT_EQ(service.IdleEffectSources(), 5u);
}

TEST(SoundService, AClipIsDrawnFromTheWholeListOfItsKindAndVariant) {
    SoundFixture f;
    auto& service = f.Started();
    // Collects the names of the clips heard in 60 plays of one kind. If the three ElementCreated
    // clips are equally likely, the chance of missing one is about 3 × (2/3)^60, less than one in
    // ten billion.
    const auto drawn = [&](GeneralSoundTypes kind) {
        std::set<std::string> names;
        for (int i = 0; i < 60; ++i) {
            CancellationTokenSource stop;
            auto played = SoundServiceExtensions::Play(service, kind, stop.Token());
            // Read before any frame runs, so Play must already have started the clip when it
            // returns.
            names.insert(f.Playing(service)->Clip()->Name());
            // Each play is stopped and given a frame to return its source; otherwise Playing could
            // find an older clip and the pool would grow.
            stop.Cancel();
            f.Frame();
        }
        return names;
    };
    EXPECT_EQ(drawn(GeneralSoundTypes::ElementCreated),
              (std::set<std::string>{"created1", "created2", "created3"}));
    EXPECT_EQ(drawn(GeneralSoundTypes::GeneralButtonClick), (std::set<std::string>{"click"}));
    EXPECT_EQ(drawn(GeneralSoundTypes::ElementAddedToMachine), (std::set<std::string>{"added0"}));
    // The index picks the row with variant 1, whose list holds only added1, so added0 must not be
    // heard any more.
    service.SetElementAddedIndex(1);
    EXPECT_EQ(drawn(GeneralSoundTypes::ElementAddedToMachine), (std::set<std::string>{"added1"}));
}

TEST(SoundService, ABurstGrowsThePoolWhichKeepsItsNewSources) {
    SoundFixture f;
    auto& service = f.Started();
    for (int i = 0; i < 6; ++i)
        SoundServiceExtensions::Play(service, GeneralSoundTypes::GeneralButtonClick);
    // Five plays use up the starting pool and the sixth adds a source, giving 6 in all with none
    // idle.
    EXPECT_EQ(service.EffectSources().size(), 6u);
    EXPECT_EQ(service.IdleEffectSources(), 0u);
    f.runtime.Advance(0.2);
    // After the clips have ended all 6 are idle: the extra source stays in the pool instead of
    // being dropped.
    EXPECT_EQ(service.IdleEffectSources(), 6u);
}

TEST(SoundService, AKindMissingFromTheTableFailsWithoutTakingASource) {
    SoundFixture f;
    auto& service = f.Started();
    auto missing = SoundServiceExtensions::Play(service, GeneralSoundTypes::ShopIconTap, {});
    // A failed lookup is not thrown from Play; it is kept in the returned task and comes out when
    // the result is read.
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::out_of_range);
    service.SetPrepareButtonSoundIndex(3);
    auto noVariant = SoundServiceExtensions::Play(service, GeneralSoundTypes::PrepareButtonOk, {});
    ASSERT_TRUE(noVariant.IsFaulted());
    EXPECT_THROW(noVariant.Result(), std::out_of_range);
    // All five sources are still idle, so the lookup has to happen before a source is taken.
    EXPECT_EQ(service.IdleEffectSources(), 5u);
}
