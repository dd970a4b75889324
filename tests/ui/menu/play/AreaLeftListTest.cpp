// The list of districts not chosen yet: a chosen district's label goes and
// comes back at the end when unchosen; districts sharing a name share one
// label; the list starts folded the other way; a label centres the map on its
// district's outline.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "mapdata/districts/DistrictBounds.h"
#include "ui/menu/play/AreaLeftList.h"
#include "ui/menu/districts/DistrictDataTag.h"

namespace {

// Fixture whose tests hand the same tag vector to AreaLeftList again and again, changing tag
// states between calls and comparing the label names that result. The order of the Tag calls is
// the district order a full refill is expected to give.
class AreaLeftListTest : public engine::testing::EngineFixture {
protected:
    // Creates a tag on its own object, gives it named bounds and appends it to tags. Its state is
    // left untouched, which the list counts as not chosen.
    DistrictDataTag* Tag(const std::string& name) {
        auto* tag = engine::GameObject::Create(name)->AddComponent<DistrictDataTag>();
        tag->DistrictsData = std::make_shared<DistrictBounds>();
        tag->DistrictsData->SetName(name);
        tags.push_back(tag);
        return tag;
    }
    std::vector<DistrictDataTag*> tags;
};

TEST_F(AreaLeftListTest, ChosenLabelsGoAndComeBackAtTheEnd) {
    engine::Widget parent("View");
    AreaLeftList list;
    list.Build(parent);
    DistrictDataTag* a = Tag("Monte-Carlo");
    Tag("Fontvieille");
    DistrictDataTag* c = Tag("La Condamine");
    // Chosen before the first update, so the initial fill has to skip it: two labels from three
    // tags.
    c->SetState(DistrictTagState::Chosen);
    list.UpdateList(tags);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Monte-Carlo", "Fontvieille"})) << "filled at the first update";
    // One tag leaves and another returns within a single update; the survivor, Fontvieille, moves
    // to the front and La Condamine lands behind it.
    a->SetState(DistrictTagState::Chosen);
    c->SetState(DistrictTagState::Enabled);
    list.UpdateList(tags);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Fontvieille", "La Condamine"}));
    a->SetState(DistrictTagState::Enabled);
    list.UpdateList(tags);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Fontvieille", "La Condamine", "Monte-Carlo"}));
    list.FillList(tags);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Monte-Carlo", "Fontvieille", "La Condamine"})) << "refilled in order";
    // Three labels stood here before the refill, so leftovers would make the count six.
    EXPECT_EQ(list.content->childCount(), 3) << "old labels removed";
}

// Build is not called here, so updating and reading names must work without it.
TEST_F(AreaLeftListTest, SameNamesShareOneLabel) {
    AreaLeftList list;
    DistrictDataTag* first = Tag("Port");
    DistrictDataTag* second = Tag("Port");
    list.UpdateList(tags);
    // A repeated update with unchanged states must not add a second "Port".
    list.UpdateList(tags);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Port"}));
    // The first tag stays unchosen, yet the label they share must go.
    second->SetState(DistrictTagState::Chosen);
    list.UpdateList(tags);
    EXPECT_TRUE(list.Names().empty()) << "choosing either removes the shared label";
    (void)first;
}

TEST_F(AreaLeftListTest, FoldedOnceAtStartAndLabelsCentreTheMap) {
    engine::Widget parent("View");
    AreaLeftList list;
    std::vector<engine::Vector2> centred;
    // Copies the points so they can be counted after the click.
    list.centreOn = [&](const std::vector<engine::Vector2>& points) { centred = points; };
    list.Build(parent);
    EXPECT_FALSE(list.districtLeftScrollRect->activeSelf()) << "made shown, folded once";
    list.activeToggle->onClick.Invoke();
    EXPECT_TRUE(list.districtLeftScrollRect->activeSelf());
    DistrictDataTag* tag = Tag("Larvotto");
    // Three corners, matching the three points expected in centred.
    tag->polygon = Polygon::PolygonWithPoints({{0, 0}, {2, 0}, {2, 2}});
    list.FillList(tags);
    // Stops the test here if no label exists, since the next line indexes the first one.
    ASSERT_EQ(list.areaLabels.size(), 1u);
    list.areaLabels[0]->button->onClick.Invoke();
    EXPECT_EQ(centred.size(), 3u);
}

}  // namespace
