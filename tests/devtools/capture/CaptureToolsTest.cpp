// The authoring tools: the screen capture writes one numbered picture a frame
// at its fixed rate, a picture over black and over white gives the colour and
// its transparency, the playback steps through its numbered files, and the
// head-bob loop loses its drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "devtools/capture/CaptureTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

class CaptureToolsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One folder per process: the suite runs this test alone and inside
        // the all-in-one runs at the same time.
        user = fs::path(::testing::TempDir()) / ("capture_tools_user_" + std::to_string(::getpid()));
        fs::remove_all(user);
        ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Paths::Reset();
        fs::remove_all(user);
    }
    fs::path user;
};

TEST_F(CaptureToolsTest, TheScreenCaptureWritesOneNumberedPictureAFrameAtItsRate) {
    auto* capture = engine::GameObject::Create("Capture")->AddComponent<CapturePictures>();
    capture->Framerate = 25;
    EXPECT_EQ(capture->FileName, (user / "Captures" / "112").string()) << "the per-user folder by default";
    RunFrames(3);
    EXPECT_FLOAT_EQ(engine::Time::fixedStep(), 1.0f / 25);
    for (const char* name : {"11200000.png", "11200001.png", "11200002.png"}) {
        SCOPED_TRACE(name);
        const fs::path file = user / "Captures" / name;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(engine::Texture2D::LoadFromFile(file.string())) << "a readable picture";
    }
    EXPECT_FALSE(fs::exists(user / "Captures" / "11200003.png"));
    // Enabled again, it numbers from 0 once more.
    capture->gameObject()->SetActive(false);
    capture->gameObject()->SetActive(true);
    EXPECT_EQ(capture->i, 0);
}

TEST_F(CaptureToolsTest, APictureOverBlackAndOverWhiteGivesItsColourAndItsTransparency) {
    struct Case {
        engine::Color32 black, white, expected;
    } cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},  // opaque: both the same
        {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 0}},      // nothing there
        {{100, 0, 0, 255}, {178, 77, 77, 255}, {139, 39, 39, 178}},      // partly seen through
    };
    for (const Case& c : cases) {
        const engine::Color32 got = CapturePicutesWithTransparency::Unblend(c.black, c.white);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

TEST_F(CaptureToolsTest, ThePlaybackLoadsItsNumberedFramesAndAMissingOneFailsThatFrame) {
    const fs::path folder = user / "frames";
    fs::create_directories(folder);
    for (int i = 0; i < 2; ++i) {
        engine::Texture2D picture(4 + i, 3);
        ASSERT_TRUE(picture.SaveToPng((folder / ("f000" + std::to_string(i) + ".png")).string()));
    }
    auto* play = engine::GameObject::Create("Screen")->AddComponent<PlayVideoManually>();
    play->filePrefixPath = (folder / "f").string();
    play->framePerUpdate = 0.5f;
    RunFrames(1);
    ASSERT_TRUE(play->tex);
    EXPECT_EQ(play->tex->width(), 4);
    RunFrames(2);
    EXPECT_EQ(play->frame, 1);
    EXPECT_EQ(play->tex->width(), 5);
    engine::LogCapture log;
    RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read frame"));
}

TEST_F(CaptureToolsTest, TheHeadBobLoopKeepsItsFirstLengthOfKeysWithoutTheWalksDrift) {
    // A walk forward with a bob: the drift is the walk, the loop only the bob.
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    for (int i = 0; i < 30; ++i) {
        positions.push_back({0, std::sin(static_cast<float>(i) * 0.7853982f), static_cast<float>(i)});
        rotations.push_back(engine::Quaternion::Euler(0, 10, 0));
    }
    HeadbobAnalyzer::Curves curves = HeadbobAnalyzer::BuildLoop(positions, rotations, 25, 9, 3);
    ASSERT_EQ(curves.keys[0].size(), 9u);
    EXPECT_FLOAT_EQ(curves.keys[0][1].x, 1.0f / 30) << "keys at 30 a second";
    // The walk along z is gone at the loop's ends (start blended into what follows its end).
    EXPECT_NEAR(curves.keys[2][8].y, 0, 1e-3f);
    EXPECT_NEAR(curves.keys[4][0].y, 10, 1e-2f) << "the heading in degrees";
}

}  // namespace
