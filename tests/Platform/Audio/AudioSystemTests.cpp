/*
 * Checks which output an AudioSystem ends up with and how it loads clips. A driver that cannot
 * open leads to the dummy one, a second system alive beside the first runs silent, and both
 * outputs accept and refuse the same files. ScopedEnv has to be constructed before the system,
 * which picks its driver as it starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

using namespace Platform;
using Output = AudioSystem::Output;

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because the setenv below may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            // A variable that was not set before is removed again, since an empty value is not the
            // same as none.
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(AudioSystem, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    TestSupport::LogCapture log;
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioSystem audio;
    EXPECT_EQ(audio.GetOutput(), Output::Dummy);
    EXPECT_TRUE(log.Contains("SDL audio did not start"));
}

TEST(AudioSystem, RunsSilentWhenAskedOrWhenAnotherSystemHasTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        // The inner scope ends this system before `first` is constructed, so the two never exist
        // together.
        AudioSystem silent(Output::Silent);
        EXPECT_EQ(silent.GetOutput(), Output::Silent);
    }
    AudioSystem first;
    TestSupport::LogCapture log;
    AudioSystem second;
    EXPECT_EQ(first.GetOutput(), Output::Dummy);
    EXPECT_EQ(second.GetOutput(), Output::Silent);
    EXPECT_TRUE(log.Contains("another audio system has the mixer"));
}

TEST(AudioSystem, LoadsWavClipsWithTheirLength) {
    TestSupport::TempDir dir;
    TestSupport::WriteSineWav(dir / "tone.wav", 0.5);
    for (const auto output : {Output::Dummy, Output::Silent}) {
        SCOPED_TRACE(static_cast<int>(output));
        AudioSystem audio(output);
        const auto clip = audio.LoadClip(dir / "tone.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_NEAR(clip->Length(), 0.5, 0.001);
        // On the silent output a clip has its name and length but no chunk.
        EXPECT_EQ(clip->Chunk() != nullptr, output == Output::Dummy);
    }
}

TEST(AudioSystem, UnreadableClipIsLoggedAndNull) {
    TestSupport::TempDir dir;
    const std::string wav = TestSupport::SineWav(0.1);
    TestSupport::WriteFile(dir / "text.wav", "this is no sound");
    // Thirty bytes are fewer than the 44 of a plain WAV header, so the file breaks off before any
    // samples.
    TestSupport::WriteFile(dir / "cut.wav", wav.substr(0, 30));
    // This one has a header but no samples, and a clip of no length is refused too.
    TestSupport::WriteFile(dir / "empty.wav", TestSupport::SineWav(0));
    for (const auto output : {Output::Dummy, Output::Silent}) {
        AudioSystem audio(output);
        for (const char* name : {"missing.wav", "text.wav", "cut.wav", "empty.wav"}) {
            SCOPED_TRACE(std::string(name) + " output " + std::to_string(static_cast<int>(output)));
            // A new capture for each file, so a message about an earlier one cannot satisfy the
            // check.
            TestSupport::LogCapture log;
            EXPECT_FALSE(audio.LoadClip(dir / name));
            EXPECT_TRUE(log.Contains(name));
        }
    }
}
