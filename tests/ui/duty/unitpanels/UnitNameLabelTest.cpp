// The unit tag's name label as the duty screen draws it: a panel on the map
// texts canvas under the tag with the squad's name and control groups, gone
// while the label is hidden (the extra unit info layer off).
#include <gtest/gtest.h>

#include <string>

#include "../../../units/SceneTestSupport.h"
#include "app/CameraManager.h"
#include "tests/app/TopDownGameCamera.h"
#include "calls/maptexts/MapScreenText.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/squads/Squad.h"
#include "ui/duty/unitpanels/DutyUnitTagScreens.h"
#include "units/tags/UnitGroupDisplay.h"
#include "units/tags/UnitTag.h"

namespace {

// Collects what the label panels would draw: only active canvases with the map texts' name, only
// active panels directly on them, and the texts directly in those panels. A hidden panel therefore
// adds nothing, though its text object still exists.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> shown;
    for (const auto& canvas : engine::UiSystem::Main().canvases()) {
        if (canvas->name != MapScreenText::kCanvasName || !canvas->activeSelf()) continue;
        for (const auto& child : canvas->children())
            if (auto* panel = dynamic_cast<engine::Panel*>(child.get()); panel && panel->activeSelf())
                for (const auto& part : panel->children())
                    if (auto* text = dynamic_cast<engine::Text*>(part.get())) shown.push_back(text->text);
    }
    return shown;
}

class UnitNameLabelTest : public engine::testing::EngineFixture {
protected:
    // The screens are installed before a test builds a tag, so that the tag finds them.
    void SetUp() override {
        EngineFixture::SetUp();
        cameras = apptest::TopDownGameCamera();
        UnitTagServices::screens = &screens;
    }
    // Declared ahead of the screens, so it is bound to the pointer before SetUp changes it and
    // outlives the object the pointer is set to.
    SeamSwap<decltype(UnitTagServices::screens)> keptScreens_{UnitTagServices::screens};
    DutyUnitTagScreens screens;
    CameraManager* cameras = nullptr;
    unitstest::UnitMaker units;
};

TEST_F(UnitNameLabelTest, TheLabelShowsTheNameAndGroupsUnderTheTagWhileShown) {
    Unit* unit = units.Make("tv_name_label");
    engine::GameObject* tagObject = engine::GameObject::Create("UnitTag", unit->transform()).Get();
    UnitTag* tag = UnitTag::Build(*tagObject);
    // Group id 1 is expected as "[2]" in the label: the ids count from 0, the shown groups from 1.
    unit->squad->groupIds = {1};
    unit->UpdateGroups();
    RunFrames(2);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{unit->squad->Name + " [2]"});

    // Only the label is switched off; the tag and its unit stay. The drawn panel follows on the
    // next frame, hence the frame run before each check.
    tag->nameLabel->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(ShownTexts().empty()) << "a hidden label draws nothing";
    tag->nameLabel->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(ShownTexts().size(), 1u);

    // The tag was created under the unit's transform, so it goes with the unit, and the tag
    // pointer must not be used from here on.
    engine::Destroy(unit->gameObject());
    RunFrames(1);
    EXPECT_TRUE(ShownTexts().empty()) << "the unit takes its label with it";
}

}  // namespace
