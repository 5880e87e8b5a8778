/*
 * Checks how AudioSource plays, stops, loops and shares an AudioSystem, both on SDL's dummy driver
 * and on the silent output. The parameterised fixture runs its tests once per output and writes a
 * new sine WAV for each clip, while the plain tests build their own system. Silent playback
 * advances by the seconds handed to AudioSystem::Update, whereas the dummy driver plays in real
 * time. Clips last ten seconds where playback must not run out during the test, and a fraction of
 * a second where its end matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

using namespace Platform;
using Output = AudioSystem::Output;

namespace Platform {
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace that
// holds AudioSystem.
void PrintTo(AudioSystem::Output output, std::ostream* out) {
    *out << (output == Output::Dummy ? "dummy" : "silent");
}
} // namespace Platform

namespace {

class AudioSourceTest : public ::testing::TestWithParam<Output> {
protected:
    // The final 0 keeps a driver already set in the environment. This runs before the first
    // fixture object exists, so the variable is in place when `audio` is constructed.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    std::shared_ptr<const AudioClip> Clip(double seconds) {
        // The counter gives tone1.wav, tone2.wav and so on, so a second clip in one test does not
        // overwrite the file of the first.
        const auto file = dir / ("tone" + std::to_string(++_clips) + ".wav");
        TestSupport::WriteSineWav(file, seconds);
        return audio.LoadClip(file);
    }

    // Declared before `audio` so that it is destroyed after it: the directory outlasts the system
    // that loads from it.
    TestSupport::TempDir dir;
    AudioSystem audio{GetParam()};

private:
    int _clips = 0;
};

// The dummy driver plays in real time on SDL's audio thread: the one place these tests wait on the
// clock, for a clip of a few hundredths of a second, bounded well above that.
bool PlaysOutWithin(const AudioSource& source, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Asks the source again instead of reporting a timeout, so a clip that ends right at the
    // deadline still counts as played out.
    return !source.IsPlaying();
}

std::string OutputName(const ::testing::TestParamInfo<Output>& info) {
    return info.param == Output::Dummy ? "DummyDriver" : "Silent";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest, ::testing::Values(Output::Dummy, Output::Silent),
                         OutputName);

TEST_P(AudioSourceTest, PlayStopAndRestartReadTheSameOnEveryOutput) {
    // Stops here if the system fell back to another output, since the rest would then pass without
    // testing the one named by the parameter.
    ASSERT_EQ(audio.GetOutput(), GetParam());
    AudioSource source(audio);
    source.SetClip(Clip(10));
    ASSERT_TRUE(source.Clip());
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // A frame update after Stop must not bring the source back to life.
    audio.Update(0.1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetClip(Clip(10));
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
}

TEST_P(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource source(audio);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // The missing file gives a null clip, so this also covers SetClip with null, followed by Play
    // and a frame update.
    source.SetClip(audio.LoadClip(dir / "missing.wav"));
    source.Play();
    audio.Update(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, ManySourcesPlayAtOnceAndChannelsAreReused) {
    const auto clip = Clip(10);
    std::vector<std::unique_ptr<AudioSource>> sources;
    // All forty sources need to sound at the same moment, so a fixed small number of channels
    // would fail the check below.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(std::make_unique<AudioSource>(audio));
        sources.back()->SetClip(clip);
        sources.back()->Play();
    }
    for (const auto& source : sources)
        EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.Sources(), 40u);

    // These sources are destroyed while playing. They must leave the system's count, 40 - 20 = 20,
    // and `late` then raises it to 21.
    sources.erase(sources.begin(), sources.begin() + 20);
    EXPECT_EQ(audio.Sources(), 20u);
    AudioSource late(audio);
    late.SetClip(clip);
    late.Play();
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_EQ(audio.Sources(), 21u);
    for (const auto& source : sources)
        EXPECT_TRUE(source->IsPlaying()) << "a new source cut another off";
}

TEST(AudioSource, OutlivingItsSystemIsHarmless) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestSupport::TempDir dir;
    TestSupport::WriteSineWav(dir / "tone.wav", 10);
    // The optional lets the test destroy the system at a chosen point while the source and the
    // clip are still held.
    std::optional<AudioSystem> audio(std::in_place, Output::Dummy);
    auto clip = audio->LoadClip(dir / "tone.wav");
    auto source = std::make_unique<AudioSource>(*audio);
    source->SetClip(clip);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    audio.reset();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Source and clip are released after their system, so their clean-up has to work without it.
    source.reset();
    clip.reset();
}

TEST(AudioSource, VolumeIsClampedToZeroToOne) {
    AudioSystem audio(Output::Silent);
    AudioSource source(audio);
    EXPECT_EQ(source.Volume(), 1.0f);
    struct Case {
        float given;
        float kept;
    };
    // NaN is listed because it compares false with both bounds and would slip through a plain
    // clamp; it has to become 0.
    for (const auto& c :
         std::vector<Case>{{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {NAN, 0.0f}}) {
        source.SetVolume(c.given);
        EXPECT_EQ(source.Volume(), c.kept) << c.given;
    }
}

TEST(AudioSource, SilentPlaybackEndsByTheFrameClockUnlessLooping) {
    TestSupport::TempDir dir;
    TestSupport::WriteSineWav(dir / "short.wav", 0.1);
    AudioSystem audio(Output::Silent);
    const auto clip = audio.LoadClip(dir / "short.wav");
    AudioSource once(audio);
    AudioSource looped(audio);
    once.SetClip(clip);
    looped.SetClip(clip);
    looped.SetLoop(true);
    once.Play();
    looped.Play();

    // The clip lasts 0.1 s: after 0.06 s it is still playing, and the second step brings the total
    // to 0.12 s, past its end.
    audio.Update(0.06);
    EXPECT_TRUE(once.IsPlaying());
    audio.Update(0.06);
    EXPECT_FALSE(once.IsPlaying());
    audio.Update(10);
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());

    once.Play();
    audio.Update(0.06);
    EXPECT_TRUE(once.IsPlaying()) << "Play starts again from the beginning";
    // Set in the middle of playback, so the current run still ends at 0.12 s.
    once.SetLoop(true);
    audio.Update(0.06);
    EXPECT_FALSE(once.IsPlaying()) << "the loop flag is read by Play, as on the mixer";
}

TEST(AudioSource, ShortClipPlaysOutUnderTheDummyDriverWhileALoopGoesOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestSupport::TempDir dir;
    TestSupport::WriteSineWav(dir / "blip.wav", 0.03);
    AudioSystem audio(Output::Dummy);
    ASSERT_EQ(audio.GetOutput(), Output::Dummy);
    const auto clip = audio.LoadClip(dir / "blip.wav");
    AudioSource once(audio);
    AudioSource looped(audio);
    once.SetClip(clip);
    looped.SetClip(clip);
    looped.SetLoop(true);
    looped.SetVolume(0.2f);
    once.Play();
    looped.Play();

    // Five seconds is only the upper bound; the 0.03 s clip normally ends the wait far sooner.
    EXPECT_TRUE(PlaysOutWithin(once, std::chrono::seconds(5)));
    EXPECT_TRUE(looped.IsPlaying());
    audio.Update(0);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
}
