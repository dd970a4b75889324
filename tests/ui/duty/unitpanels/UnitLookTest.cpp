// The units' look tables: status icons and backgrounds, service colours,
// crew-kind sprites, the vehicle icon's background, and that every sprite
// the tables name is packaged.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "model/people/TeamMember.h"
#include "ui/duty/unitpanels/UnitLook.h"

namespace {

using S = UnitStatusType;
using O = ManagementObject::ObjectType;

// A null sprite reads as "none", so a table row that expects no sprite is compared as text like
// the others, and a mismatch prints names instead of pointers.
std::string NameOf(const std::shared_ptr<engine::Sprite>& s) { return s ? s->name : "none"; }

// The status is held as a plain int and cast at the call, which lets the table go past both ends
// of the range 0 to 11: 12 and -1 must give a null sprite for the icon and for the background
// alike.
TEST(UnitStatusSpritesTest, EveryStatusHasItsIconAndBackgroundAndOtherValuesHaveNone) {
    const struct {
        int status;
        const char* icon;
        const char* background;
    } kCases[] = {
        {0, "idle", "greenBackground"},
        {1, "chasing", "redBackground"},
        {2, "going", "greenBackground"},
        {3, "goingToIncidentOrBase", "greenBackground"},
        {4, "goingToIncidentOrBase", "greenBackground"},
        {5, "solvingIncident", "greenBackground"},
        {6, "immobilized", "grayBackground"},
        {7, "immobilized", "grayBackground"},
        {8, "fighting", "redBackground"},
        {9, "patrolling", "greenBackground"},
        {10, "inactive", "grayBackground"},
        {11, "deployed", "grayBackground"},
        {12, "none", "none"},
        {-1, "none", "none"},
    };
    const UnitStatusSprites& sprites = UnitStatusSprites::Packaged();
    for (const auto& c : kCases) {
        EXPECT_EQ(NameOf(sprites.GetIconForStatus(static_cast<S>(c.status))), c.icon) << c.status;
        EXPECT_EQ(NameOf(sprites.GetBackgroundForStatus(static_cast<S>(c.status))), c.background) << c.status;
    }
}

// Each member is looked up through a base pointer, so the sprite has to come from the object's
// real kind. A bare TeamMember and a null pointer are both valid input and fall back to the police
// sprite.
TEST(UnitColorsTest, EachCrewKindGetsItsSpriteTheMostSpecificKindFirst) {
    const UnitColors& colors = PackagedUnitColors();
    const struct {
        std::shared_ptr<TeamMember> member;
        const char* sprite;
    } kCases[] = {
        {std::make_shared<Fireman>(), "fireman"},       {std::make_shared<FireSergeant>(), "fireSergeant"},
        {std::make_shared<Medic>(), "medic"},           {std::make_shared<Doctor>(), "medicDoctor"},
        {std::make_shared<Policeman>(), "police"},      {std::make_shared<PoliceSergeant>(), "policeSergeant"},
        {std::make_shared<Dog>(), "policeDog"},         {std::make_shared<DefuseRobot>(), "policeRobot"},
        {std::make_shared<Soldier>(), "army"},          {std::make_shared<TeamMember>(), "police"},
        {nullptr, "police"},
    };
    for (const auto& c : kCases) EXPECT_EQ(NameOf(colors.GetSpriteForTeamMember(c.member.get())), c.sprite) << c.sprite;
}

// One icon goes through the whole sequence because the colour it keeps from the call before is
// what is tested: fire sets it, the three services in the loop must leave it, and police must
// still replace it afterwards.
TEST(VehicleIconTest, TheBackgroundTakesTheServiceColourAndKeepsItForOtherServices) {
    VehicleIcon icon;
    icon.Background = std::make_shared<engine::Image>();
    icon.SetBackground(O::FIRE);
    const engine::Color fire = PackagedUnitColors().fireColor;
    EXPECT_EQ(icon.Background->color.r, fire.r);
    for (O other : {O::NONE, O::DISPATCHER, O::CIVILIAN}) {
        icon.SetBackground(other);
        EXPECT_EQ(icon.color.r, fire.r) << static_cast<int>(other);
        EXPECT_EQ(icon.color.g, fire.g) << static_cast<int>(other);
    }
    icon.SetBackground(O::POLICE);
    EXPECT_EQ(icon.color.b, PackagedUnitColors().policeColor.b);
}

TEST(UnitLookTest, EverySpriteTheTablesNameIsPackaged) {
    std::vector<std::shared_ptr<engine::Sprite>> all = PackagedUnitColors().Sprites();
    for (const auto& s : UnitStatusSprites::Packaged().Sprites()) all.push_back(s);
    all.push_back(UnitInfoIcons::Packaged().medicalTransport);
    all.push_back(UnitInfoIcons::Packaged().policeTransport);
    // The sums can be checked against the tables above: nine distinct crew sprites, then ten
    // distinct status icons with three backgrounds, then the two transport icons. Immobilized and
    // goingToIncidentOrBase serve two statuses each but count once.
    EXPECT_EQ(all.size(), 9u + 13u + 2u);
    for (const auto& s : all) {
        // The assertions stop the test here, before the name is read through a null sprite.
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->texture, nullptr) << s->name;
        EXPECT_FALSE(s->name.empty());
    }
}

}  // namespace
