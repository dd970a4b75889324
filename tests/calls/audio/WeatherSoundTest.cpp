/*
 * Checks how an hour of the forecast becomes a weather label and how the ambience source follows
 * that label. A table covers WeatherSound::Label by itself; the other tests send hours to the
 * manager's own WeatherSound and read back the clip that plays. Loading takes time, so RunSeconds
 * stands between a request and the check of its clip.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "calls/audio/WeatherSound.h"
#include "model/duty/WeatherForecast.h"

namespace {

// All twelve hours get the same values, so the hour index a test passes never decides the result.
WeatherForecast Hour(float rain, float wind, bool storm = false, bool snow = false) {
    WeatherForecast f;
    f.precipitation = std::vector<float>(12, rain);
    f.windSpeed = std::vector<float>(12, wind);
    f.storm = std::vector<bool>(12, storm);
    f.changeRainToSnow = snow;
    return f;
}

TEST(WeatherSoundLabels, FirstMatchWinsRainBeforeWindAtEachLevel) {
    struct Case {
        float rain, wind;
        bool storm, snow;
        const char* label;
    };
    // Rows that match several levels show the order: rain 12 with wind 20 is "Strong_Rain", and
    // wind 30 in a storm is "Strong_Wind", yet a storm with rain 0.5 and wind 3 is "Storm". Snow
    // gives "Medium_Wind" even at wind 0.
    const Case cases[] = {
        {12, 20, false, false, "Strong_Rain"}, {0.5f, 3, true, false, "Storm"},   {0, 30, true, false, "Strong_Wind"},
        {0, 1, false, true, "Medium_Wind"},    {0, 0, false, true, "Medium_Wind"}, {6, 12, false, false, "Medium_Rain"},
        {0, 12, false, false, "Medium_Wind"},  {1, 0, false, false, "Light_Rain"}, {0, 6, false, false, "Light_Wind"},
        {0, 4, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherSound::Label(Hour(c.rain, c.wind, c.storm, c.snow), 3), c.label)
            << "rain " << c.rain << " wind " << c.wind << " storm " << c.storm << " snow " << c.snow;
}

class WeatherSoundTest : public AudioTest {
protected:
    // Only the two strong labels get a clip; the tests rely on "Light_Rain" having none.
    void SetUp() override {
        AudioTest::SetUp();
        RegisterClip("Weather/heavy", 30);
        RegisterClip("Weather/wind", 30);
        engine::Addressables::AddLabel("Strong_Rain", "Weather/heavy");
        engine::Addressables::AddLabel("Strong_Wind", "Weather/wind");
        StartManager();
        manager->UnMute(AudioManager::MuteReason::MANAGEMENT_UI);
        weather = manager->weatherSound.get();
    }
    // A stopped source and a source without a clip both read as "".
    std::string Playing() const {
        return weather->audioSource.isPlaying() && weather->audioSource.clip ? weather->audioSource.clip->name : "";
    }
    WeatherSound* weather = nullptr;
};

// The same label twice reloads nothing; a calm hour silences the ambience and
// forgets the label, so the same weather coming back is heard again; wind 4
// has no label and keeps what plays.
TEST_F(WeatherSoundTest, SameLabelKeepsPlayingAndCalmHoursForgetTheLabel) {
    weather->SelectSoundToPlay(Hour(12, 20), 0);
    RunSeconds(1.5f);
    ASSERT_EQ(Playing(), "Weather/heavy");
    // The count is taken after the first load has ended, so a second load of the same label would
    // show as a difference.
    const int held = engine::Addressables::LiveHandleCount();
    weather->SelectSoundToPlay(Hour(15, 20), 1);
    RunSeconds(1.5f);
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), held) << "nothing reloaded";
    EXPECT_EQ(Playing(), "Weather/heavy");

    weather->SelectSoundToPlay(Hour(0, 4), 2);
    EXPECT_TRUE(log.Contains("no sounds for weather"));
    EXPECT_EQ(Playing(), "Weather/heavy");

    weather->SelectSoundToPlay(Hour(0, 0), 3);
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(weather->currentWeatherClipsLabel.has_value());
    weather->SelectSoundToPlay(Hour(12, 20), 4);
    RunSeconds(1.5f);
    EXPECT_EQ(Playing(), "Weather/heavy") << "the weather that comes back is heard";

    weather->SelectSoundToPlay(Hour(0, 30, true), 5);
    RunSeconds(1.5f);
    EXPECT_EQ(Playing(), "Weather/wind");
    EXPECT_EQ(weather->loadingSoundsHandles.size(), 1u) << "only the current label's clips are held";
}

TEST_F(WeatherSoundTest, ALabelWithoutClipsLeavesTheSourceAndAllowsTheNextRequest) {
    weather->SelectSoundToPlay(Hour(12, 20), 0);
    RunSeconds(1.5f);
    weather->SelectSoundToPlay(Hour(1, 0), 1);  // "Light_Rain" carries no clip
    RunSeconds(0.5f);
    EXPECT_FALSE(weather->isLoadingSound);
    EXPECT_EQ(Playing(), "Weather/heavy");
    weather->SelectSoundToPlay(Hour(0, 30), 2);
    RunSeconds(1.5f);
    EXPECT_EQ(Playing(), "Weather/wind");
}

// The hour that brings wind while the rain's clip is still loading is heard
// once that load ends, not dropped until the weather changes again.
TEST_F(WeatherSoundTest, AWeatherChangeDuringALoadPlaysWhenTheLoadEnds) {
    weather->SelectSoundToPlay(Hour(12, 20), 0);
    // Proves that the next request really arrives in the middle of a load; otherwise this would
    // only repeat an ordinary change of weather.
    ASSERT_TRUE(weather->isLoadingSound);
    weather->SelectSoundToPlay(Hour(0, 30), 1);
    RunSeconds(3);
    EXPECT_EQ(Playing(), "Weather/wind");
    EXPECT_FALSE(weather->isLoadingSound);
}

}  // namespace
