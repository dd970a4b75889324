/*
 * Checks two parts of the menu's demo units: the label's voice bars and the random vehicle icon.
 * The label test drives Start, Seed and Update on a label built over plain widgets and compares
 * the bar heights with a sine hump worked out here. The icon tests fill the shared vehicle
 * catalogue themselves, and the table test also scripts the shared random source, then reads the
 * name and warnings that Start leaves. The fixture puts the catalogue back, and the table test
 * clears its source before the script goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "units/demo/MenuUnitLabel.h"
#include "units/demo/RandomUnitIcon.h"

namespace {

// A label whose container holds eleven bars: twelve in all, the container first.
MenuUnitLabel MakeLabel(std::shared_ptr<engine::Widget>& container) {
    // The caller receives the container through the reference and must keep it as long as the
    // label is used, since VoiceBars holds plain pointers to these widgets.
    container = std::make_shared<engine::Widget>("VoiceBars");
    for (int i = 0; i < 11; ++i) container->AddChild<engine::Widget>("Bar" + std::to_string(i));
    MenuUnitLabel label;
    label.VoiceBarsContainer = container;
    label.Start("MenuUnitLabel (3)");
    return label;
}

std::vector<float> Heights(const MenuUnitLabel& label) {
    std::vector<float> h;
    for (const engine::Widget* bar : label.VoiceBars) h.push_back(bar->sizeDelta.y);
    return h;
}

// The hump is half a sine wave: offset 0 gives 15, offsets 4 and -4 give 15 * sin(0.9 pi), about
// 4.635, and offsets 5 and -5 give nothing, which is why a burst spans nine bars.
float Raise(int i) { return 15 * std::sin(static_cast<float>(i + 5) / 10 * std::numbers::pi_v<float>); }

TEST(MenuUnitLabel, ABurstRaisesAHumpOverNineBarsWithinOneToTwenty) {
    std::shared_ptr<engine::Widget> container;
    MenuUnitLabel label = MakeLabel(container);
    ASSERT_EQ(label.VoiceBars.size(), 12u);
    EXPECT_EQ(label.VoiceBars[0], container.get()) << "the container is a bar too";
    EXPECT_EQ(Heights(label), std::vector<float>(12, 1));
    EXPECT_GE(label.hash, 0);
    EXPECT_LT(label.hash, 100);

    struct Row {
        int v;
        std::vector<int> raised;  // the bars raised, from the lowest index
        int firstI;                // the hump offset of the first raised bar
    };
    for (const Row& row : {Row{0, {0, 1, 2, 3, 4}, 0}, Row{11, {7, 8, 9, 10, 11}, -4}, Row{5, {1, 2, 3, 4, 5, 6, 7, 8, 9}, -4}}) {
        // Start has to bring the bars back to 1 here; the expected heights count one burst from 1,
        // so a leftover from the row before would fail them.
        label.Start("again");
        label.Seed(row.v);
        const std::vector<float> h = Heights(label);
        for (int k = 0; k < 12; ++k) {
            const auto at = std::find(row.raised.begin(), row.raised.end(), k);
            // The offset follows the position in the raised list, not the bar index: seed 11
            // raises bar 7 with offset -4 and bar 11 with offset 0, so the hump is cut off at the
            // last bar.
            const float expected = at == row.raised.end() ? 1 : 1 + Raise(row.firstI + static_cast<int>(at - row.raised.begin()));
            EXPECT_NEAR(h[static_cast<std::size_t>(k)], expected, 1e-4f) << "seed " << row.v << " bar " << k;
        }
    }
    label.Start("again");
    label.Seed(0);
    EXPECT_NEAR(label.VoiceBars[0]->sizeDelta.y, 16, 1e-4f) << "bar 0 by 15";
    EXPECT_NEAR(label.VoiceBars[4]->sizeDelta.y, 1 + 4.635f, 1e-3f) << "bar 4 by about 4.6";

    // Five bursts of 15 would lift bar 3 past 80 without the ceiling of 20.
    for (int i = 0; i < 5; ++i) label.Seed(3);
    for (float h : Heights(label)) EXPECT_LE(h, 20);
    EXPECT_EQ(label.VoiceBars[3]->sizeDelta.y, 20);
    // Off the label's phase no new burst chance comes (and the chance is 0).
    const float offPhase = (static_cast<float>((label.hash + 1) % 100) + 0.5f) / 1000;
    // Half a second takes 0.05 off bar 3. With hash 41 the time passed is 0.0425, in the middle of
    // the next millisecond, so float rounding cannot move it onto the label's own.
    label.Update(offPhase, 0.5f);
    EXPECT_NEAR(label.VoiceBars[3]->sizeDelta.y, 19.95f, 1e-4f) << "falloff 0.1 a second";
    label.Update(offPhase, 1000.0f);
    EXPECT_EQ(Heights(label), std::vector<float>(12, 1)) << "no bar sinks below 1";
}

class RandomUnitIconTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved = GameContent::instance().allTypeVehicle;
        auto& all = GameContent::instance().allTypeVehicle;
        all.clear();
        // The order matters: the scripted indices in the table test pick entries by position, from
        // 0 for the fire plane to 3 for the patrol.
        for (auto [id, type] : {std::pair{"ve_fireplane", ManagementObject::ObjectType::FIRE},
                                std::pair{"ve_firetruck", ManagementObject::ObjectType::FIRE},
                                std::pair{"ve_policevan", ManagementObject::ObjectType::POLICE},
                                std::pair{"ve_patrol", ManagementObject::ObjectType::POLICE}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Type = type;
            all.push_back(v);
        }
        GameRandom::SeedDefault(7);
    }
    void TearDown() override {
        GameContent::instance().allTypeVehicle = saved;
        EngineFixture::TearDown();
    }
    std::vector<std::shared_ptr<VehicleType>> saved;
};

// Draws the scripted indices, the last one over and over.
struct ScriptedDraws : IRandomSource {
    std::vector<int> indices;
    int draws = 0;
    float Value() override { return 0; }
    int Range(int, int) override {
        const auto k = static_cast<std::size_t>(draws++);
        // Needs at least one index, since size() - 1 would wrap on an empty list. The requested
        // bounds are ignored, so a script must itself stay inside the catalogue.
        return indices[std::min(k, indices.size() - 1)];
    }
    float Range(float lo, float) override { return lo; }
};

TEST_F(RandomUnitIconTest, RejectsOtherServicesAndTheFourOddVehiclesAndAfterTwentyOneShowsTheLastDraw) {
    using T = ManagementObject::ObjectType;
    struct Row {
        T type;
        std::vector<int> indices;  // into fireplane, firetruck, policevan, patrol
        const char* shown;
        int draws;
        bool warns;
    };
    // The first row meets the odd fire plane, then a police van, and takes the truck on its third
    // draw. When nothing fits, the count is 22, a first draw and 21 retries; the army row then
    // shows index 1, the script's repeated last entry.
    const std::vector<Row> rows{
        {T::FIRE, {0, 2, 1}, "ve_firetruck", 3, false},
        {T::FIRE, {1}, "ve_firetruck", 1, false},
        {T::POLICE, {2, 1, 3}, "ve_patrol", 3, false},
        {T::FIRE, {0}, "ve_fireplane", 22, true},
        {T::ARMY, {3, 1}, "ve_firetruck", 22, true},
    };
    for (const Row& row : rows) {
        ScriptedDraws draws;
        draws.indices = row.indices;
        GameRandom::SetShared(&draws);
        engine::LogCapture log;
        RandomUnitIcon icon;
        icon.Type = row.type;
        icon.Start();
        GameRandom::SetShared(nullptr);
        EXPECT_EQ(icon.Name, row.shown) << ObjectTypeName(row.type) << " " << row.draws;
        EXPECT_EQ(draws.draws, row.draws) << ObjectTypeName(row.type);
        const std::vector<std::string> warning{std::string("Failed to find suitable vehicle ") + ObjectTypeName(row.type)};
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning), row.warns ? warning : std::vector<std::string>{});
    }
}

TEST_F(RandomUnitIconTest, AFireIconFromTheSharedSourceIsNeverTheFirePlane) {
    // With three fire engines to one plane a fall-back is out of reach.
    auto& all = GameContent::instance().allTypeVehicle;
    for (const char* id : {"ve_firetruck2", "ve_firetruck3"}) {
        auto v = std::make_shared<VehicleType>();
        v->Id = id;
        v->Type = ManagementObject::ObjectType::FIRE;
        all.push_back(v);
    }
    for (int i = 0; i < 200; ++i) {
        RandomUnitIcon icon;
        icon.Type = ManagementObject::ObjectType::FIRE;
        icon.Start();
        ASSERT_NE(icon.Name, "ve_fireplane");
        ASSERT_NE(icon.Name.rfind("ve_firetruck", 0), std::string::npos) << icon.Name;
    }
}

}  // namespace
