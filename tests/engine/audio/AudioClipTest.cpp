// Sound decoded elsewhere (a video's track) becomes a clip: converted to the
// device's format when one is open, a silent stand-in of the same length when
// not, and refused when its format makes no sense.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// One second of a 440 Hz tone, stereo, at 22050 Hz (not the device's rate).
std::vector<std::int16_t> Tone() {
    std::vector<std::int16_t> samples(22050 * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050));
    return samples;
}

TEST(AudioClipTest, SamplesMakeAClipOfTheirLengthWithOrWithoutADevice) {
    const auto tone = Tone();
    auto standIn = engine::AudioClip::CreateFromSamples("tone", tone.data(), tone.size() / 2, 22050, 2);
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(standIn->silent());
    EXPECT_NEAR(standIn->length(), 1.0f, 1e-3f);

    // The dummy driver opens a device without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!engine::Audio::Open()) GTEST_SKIP() << "no dummy audio driver";
    auto heard = engine::AudioClip::CreateFromSamples("tone", tone.data(), tone.size() / 2, 22050, 2);
    ASSERT_TRUE(heard);
    EXPECT_FALSE(heard->silent());
    // Resampled to the device's rate, it still lasts its second.
    EXPECT_NEAR(heard->length(), 1.0f, 0.01f);
    heard.reset();
    engine::Audio::Close();
}

TEST(AudioClipTest, UnusableSampleFormatsAreRefused) {
    const std::int16_t one[2] = {0, 0};
    EXPECT_FALSE(engine::AudioClip::CreateFromSamples("x", one, 1, 0, 2));
    EXPECT_FALSE(engine::AudioClip::CreateFromSamples("x", one, 1, 44100, 0));
    EXPECT_FALSE(engine::AudioClip::CreateFromSamples("x", nullptr, 1, 44100, 2));
}

}  // namespace
