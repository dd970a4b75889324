// The tooltip window's crew rows: one row per member in the crew's order,
// each with the member's face and name, and the worn gear's picture only for
// a member who can wear gear and wears some.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/mapoverlays/TooltipTeamMemberTag.h"

namespace {

// Builds the real tooltip window over the packaged equipment and gear data, which is needed
// because a member holds only a gear id and the row's picture comes from the gear type behind it.
// The resource reader, paths and screen size are global and are put back in TearDown.
class TooltipCrewRows : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "/tooltip_crew_user", CONTROLROOM_DATA_DIR));
        GameContent& content = GameContent::instance();
        // The old reader is kept before it is replaced, and the replacement comes before the two
        // loads, so that they read the packaged data.
        reader = content.resourceReader;
        content.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        content.LoadEquipment();
        content.LoadGears();
        screen = engine::UiSystem::Main().screenSize();
        // A fixed size set before the window is built keeps the layout checks independent of
        // whatever screen was set earlier.
        engine::UiSystem::Main().SetScreenSize({800, 600});
        window = DutyTooltip::Build();
    }
    void TearDown() override {
        GameContent::instance().resourceReader = reader;
        engine::Paths::Reset();
        // The screen is the interface's, which the engine's reset leaves as it is.
        engine::UiSystem::Main().SetScreenSize(screen);
        EngineFixture::TearDown();
    }
    // An empty name leaves the member without an appearance, and an empty gear id leaves
    // equippedGear unset. Each photo is a new sprite, so comparing pointers tells one member's
    // face from another's.
    static std::shared_ptr<TeamMember> Member(const std::string& name, bool canUseGear, const std::string& gear) {
        auto member = std::make_shared<TeamMember>();
        member->canUseGear = canUseGear;
        if (!name.empty()) {
            member->appearance = std::make_shared<PersonDetails>();
            member->appearance->fullName = name;
            member->appearance->photo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
        }
        if (!gear.empty()) member->equippedGear = std::make_shared<GearInstance>(gear);
        return member;
    }
    // Keeps the order of the children, so row i can be compared with crew member i. Children of
    // other types are skipped.
    std::vector<TooltipTeamMemberTag*> Rows() const {
        std::vector<TooltipTeamMemberTag*> rows;
        for (const auto& child : window->teamMembers->children())
            if (auto* row = dynamic_cast<TooltipTeamMemberTag*>(child.get())) rows.push_back(row);
        return rows;
    }
    decltype(GameContent::instance().resourceReader) reader;
    engine::Vector2Int screen;
    DutyTooltip* window = nullptr;
};

TEST_F(TooltipCrewRows, EachMemberHasARowWithFaceNameAndTheGearTheyCanWear) {
    UnitTooltip squad;
    squad.title = "Alpha - Patrol car";
    squad.skills.emplace_back("Top speed", 150.0f, 300.0f);
    // Gear on a member who cannot wear it is not theirs to show.
    squad.crew = {Member("Rosa Parks", true, "ge_basic"), Member("Rex", false, "ge_basic"),
                  Member("Ann Lee", true, "")};
    // Only its address is used, as the identity of whoever asked for the tooltip. The later calls
    // pass the same one, so they refill the window for the same owner.
    int owner = 0;
    window->Show(squad, {100, 500}, &owner);
    const std::vector<TooltipTeamMemberTag*> rows = Rows();
    // Fatal on purpose, as the loop below uses the row index for the expected values and the crew
    // too.
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        std::string name;
        bool gear;
    };
    const std::vector<Expected> expected{{"Rosa Parks", true}, {"Rex", false}, {"Ann Lee", false}};
    // The checks below compare canvas rectangles, so the layout has to be run before they are
    // read.
    engine::LayoutWidget(*window->window, window->canvas->canvasRect());
    const engine::Rect box = window->window->canvasRect();
    // Starts as the lower edge of the first line. Canvas y grows upwards, so a row lies beneath it
    // when its yMax is no greater, with half a unit allowed for rounding.
    float above = window->lines->Find("Line1")->canvasRect().y;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const TooltipTeamMemberTag& row = *rows[i];
        EXPECT_EQ(row.Element, squad.crew[i]) << "in the crew's order";
        EXPECT_EQ(row.memberName->text, expected[i].name);
        EXPECT_EQ(row.PhotoProxy->sprite, squad.crew[i]->appearance->photo);
        EXPECT_EQ(row.gearGO->activeSelf(), expected[i].gear);
        if (expected[i].gear) {
            // Stops here if there is no sprite, because the next line reads its name.
            ASSERT_TRUE(row.gearIcon->sprite);
            EXPECT_EQ(row.gearIcon->sprite->name, squad.crew[i]->equippedGear->GearType()->IconName);
        }
        // Stacked under the lines, each inside the window and under the one before.
        const engine::Rect r = row.canvasRect();
        EXPECT_LE(r.yMax(), above + 0.5f);
        EXPECT_GE(r.y, box.y);
        EXPECT_GE(r.x, box.x);
        EXPECT_LE(r.xMax(), box.xMax());
        // The next row is measured against this row's lower edge, so overlapping or reordered rows
        // fail.
        above = r.y;
    }

    // The next squad's crew replaces the rows; a squad without one has none.
    squad.crew = {Member("Ann Lee", true, "")};
    window->Show(squad, {100, 500}, &owner);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->memberName->text, "Ann Lee");
    // Read straight after Show with no layout call between, so Show itself must set the height.
    // Going from one row to none has to take off exactly one kHeight.
    const float withOne = window->window->sizeDelta.y;
    squad.crew.clear();
    window->Show(squad, {100, 500}, &owner);
    // The whole container is switched off, not merely emptied.
    EXPECT_FALSE(window->teamMembers->activeSelf());
    EXPECT_FLOAT_EQ(withOne - window->window->sizeDelta.y, TooltipTeamMemberTag::kHeight);
}

}  // namespace
