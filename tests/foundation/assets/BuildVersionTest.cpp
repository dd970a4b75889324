/*
 * Checks the version texts made from a build manifest: their format, the fallbacks when the
 * manifest is missing or its date is unreadable, and the label that shows them. The manifest path
 * and the finished texts are static, so a test that needs a certain manifest holds a ManifestAt
 * for its duration. Two tests go further: one reads the manifest in the packaged data, the other
 * runs a label component in the engine.
 */
#include "foundation/assets/BuildVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
const std::string kFixtures = std::string(CONTROLROOM_TEST_DIR) + "/fixtures/manifest/";

// Points the loader at one manifest for the lifetime of a scope. Reset follows SetResourcePath on
// entry and on exit because the texts are made once; without it a test would see those of the test
// before.
struct ManifestAt {
    explicit ManifestAt(const std::string& path) {
        CloudBuildManifest::SetResourcePath(path);
        VersionCloudBuild::Reset();
    }
    ~ManifestAt() {
        CloudBuildManifest::SetResourcePath("");
        VersionCloudBuild::Reset();
    }
};
}  // namespace

TEST(BuildVersion, ManifestGivesTheVersionTexts) {
    ManifestAt at(kFixtures + "good.json");
    LogCapture log;
    // 210305 is the build date as year, month and day with two digits each, and 123 is the build
    // id.
    EXPECT_EQ(VersionCloudBuild::VERSION(), "v0.210305.123a-cb");
    EXPECT_EQ(VersionCloudBuild::SHORT_VERSION(), "1.123");
    // The given "2.0" is used only when the manifest yields no text, as the missing-manifest test
    // shows.
    EXPECT_EQ(VersionSetter::LabelText("2.0"), "v0.210305.123a-cband");
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Running game version with build id 123 (4f2a9c1)",
                                        "Running game version with build short id 123"}));

    // Made once: later changes of the manifest are not seen.
    CloudBuildManifest::SetResourcePath(kFixtures + "baddate.json");
    EXPECT_EQ(VersionCloudBuild::VERSION(), "v0.210305.123a-cb");
    EXPECT_EQ(VersionCloudBuild::SHORT_VERSION(), "1.123");
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);
}

TEST(BuildVersion, WithoutManifestTheTextsAreEmpty) {
    ManifestAt at(kFixtures + "missing.json");
    EXPECT_EQ(CloudBuildManifest::Load(), nullptr);
    EXPECT_EQ(VersionCloudBuild::VERSION(), "");
    EXPECT_EQ(VersionCloudBuild::SHORT_VERSION(), "");
    EXPECT_EQ(VersionSetter::LabelText("2.0"), "2.0and");
    EXPECT_EQ(Version::GetBuildVersion(), "v0.0-7184");
    EXPECT_STREQ(VersionSvn::BUILD_VERSION, "v0.0-$Revision$");
    EXPECT_STREQ(VersionSvn::VERSION_MAJOR_NUMBER, "v0.0");
}

TEST(BuildVersion, BuildDateThatIsNoDateGivesZeros) {
    ManifestAt at(kFixtures + "baddate.json");
    LogCapture log;
    // An unreadable date becomes six zeros, and the rest of the text is still built.
    EXPECT_EQ(VersionCloudBuild::VERSION(), "v0.000000.7a-cb");
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"Cannot parse build date: 'yesterday'"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(BuildVersion, DatePartOfBuildStartTimes) {
    struct Case {
        const char* text;
        const char* date;  // nullptr: not a date
    };
    // Real calendar dates are required: 29 February passes for 2000 but not for 2021. A time may
    // follow, but hour 25 or trailing junk rejects the whole text.
    for (const Case& c : {Case{"2021-03-05T10:20:30Z", "210305"}, Case{"2021-03-05", "210305"},
                          Case{"2021-3-5 10:20:30.123+02:00", "210305"}, Case{"3/5/2021 10:20:30 AM", "210305"},
                          Case{"2000-02-29T00:00:00Z", "000229"}, Case{"2021-02-29T00:00:00Z", nullptr},
                          Case{"2021-13-01", nullptr}, Case{"2021-03-05T25:00", nullptr},
                          Case{"2021-03-05junk", nullptr}, Case{"", nullptr}, Case{"yesterday", nullptr}}) {
        SCOPED_TRACE(c.text);
        std::string out;
        EXPECT_EQ(VersionCloudBuild::DatePart(c.text, out), c.date != nullptr);
        if (c.date) {
            EXPECT_EQ(out, c.date);
        }
    }
}

TEST(BuildVersion, TheBuildWritesAManifestIntoThePackagedData) {
    // Checked first, so that a missing file fails with its own message and not as a failed load.
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/" + CloudBuildManifest::kResourceName);
    ASSERT_TRUE(in) << "the build_manifest target writes it";
    ManifestAt at(std::string(CONTROLROOM_DATA_DIR) + "/" + CloudBuildManifest::kResourceName);
    auto m = CloudBuildManifest::Load();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->buildNumber.empty());
    EXPECT_FALSE(m->scmCommitId.empty());
    std::string date;
    EXPECT_TRUE(VersionCloudBuild::DatePart(m->buildStartTime, date)) << m->buildStartTime;
}

class VersionLabelTest : public engine::testing::EngineFixture {};

TEST_F(VersionLabelTest, LabelShowsTheVersionWhenItsObjectStarts) {
    ManifestAt at(kFixtures + "good.json");
    auto label = std::make_shared<engine::Text>();
    label->SetText("placeholder");
    engine::Handle<engine::GameObject> go = engine::GameObject::Create("Version");
    go.Get()->AddComponent<VersionSetter>(label, "2.0");
    EXPECT_EQ(label->text, "placeholder") << "the text is set on start, not on creation";
    // The first frame starts the component, which then writes to the shared label.
    RunFrames(1);
    EXPECT_EQ(label->text, "v0.210305.123a-cband");
}
