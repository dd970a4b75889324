/*
 * Tests identity, naming, centre point, cleanup and saving of map shapes, from the plain shape
 * through the polygon to the point of interest. Much of it goes through a base type or interface,
 * where comparison, marking, cleanup and serialization must still act as the real object demands.
 * Each test builds its shapes locally.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/serialization/Serializer.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "mapdata/tiles/OsmShape.h"

namespace {

OsmPOI Poi(int64_t id, const std::string& type, bool building) {
    OsmPOI p;
    p.id = id;
    p.type = type;
    p.isBuilding = building;
    return p;
}

TEST(MapShapesTest, EqualityAndHash) {
    OsmShape road;
    road.id = 42;
    OsmPolygon building;
    building.id = 42;
    EXPECT_TRUE(road == building) << "shapes of any kind are equal by id";
    building.id = 43;
    EXPECT_FALSE(road == building);

    // Points compare id, type and building flag; the table changes one of them at a time.
    struct Case {
        OsmPOI a, b;
        bool equal;
    } cases[] = {
        {Poi(5, "school", false), Poi(5, "school", false), true},
        {Poi(5, "school", false), Poi(5, "school", true), false},
        {Poi(5, "school", false), Poi(5, "hospital", false), false},
        {Poi(5, "", false), Poi(5, "", false), true},
        {Poi(5, "school", false), Poi(6, "school", false), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetName() << " vs " << c.b.GetName();
    OsmShape plain;
    plain.id = 5;
    const OsmPOI school = Poi(5, "school", false);
    EXPECT_FALSE(plain == school) << "a point of interest equals only points of interest";
    // Asked both ways round, because the operands have different types and equality has to be
    // symmetric.
    EXPECT_FALSE(school == plain);

    OsmShape wide;
    // High half 3 and low half 5 give 5 xor 3 = 6, so ids that differ only in the high half can
    // still hash differently.
    wide.id = (int64_t{3} << 32) | 5;
    EXPECT_EQ(wide.GetHashCode(), 6) << "low half xor high half";
    EXPECT_EQ(Poi(5, "school", true).GetHashCode(), Poi(5, "school", false).GetHashCode() + 1);
}

TEST(MapShapesTest, NamesAddressesAndMarks) {
    OsmShape shape;
    shape.id = 77;
    EXPECT_EQ(shape.GetName(), "osmShape_77");
    EXPECT_EQ(shape.GetAddress(), "");
    OsmPOI poi = Poi(9, "police", false);
    poi.name = "Main station";
    EXPECT_EQ(poi.GetName(), "police_9");
    EXPECT_EQ(poi.GetAddress(), "Main station");
    IObjectOnMap& onMap = poi;
    EXPECT_FALSE(onMap.GetMarkFull());
    onMap.MarkFull();
    EXPECT_TRUE(onMap.GetMarkFull());
    onMap.UnMarkFull();
    EXPECT_FALSE(onMap.GetMarkFull());
}

TEST(MapShapesTest, PointIsTheCentreKeptUntilReset) {
    OsmShape shape;
    EXPECT_EQ(shape.GetPoint(), engine::Vector3(0, 0, 0)) << "no coordinates: the origin, no crash";
    // The centre of the empty shape has been asked for already, so it is dropped before
    // coordinates are filled in; a kept centre does not notice new coordinates.
    shape.ResetCenter();
    shape.worldCoordinates = {{0, 2, 0}, {4, 1, -2}, {2, 3, -4}};
    // The x values 0, 4, 2 give 2 and the z values 0, -2, -4 give -2. Height follows another rule:
    // 2, 1, 3 give 1.
    const engine::Vector3 centre = shape.GetPoint();
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 1) << "the lowest height";
    EXPECT_FLOAT_EQ(centre.z, -2);
    shape.worldCoordinates = {{10, 0, 10}};
    EXPECT_EQ(shape.GetPoint(), centre) << "kept";
    shape.ResetCenter();
    EXPECT_EQ(shape.GetPoint(), engine::Vector3(10, 0, 10));
}

TEST(MapShapesTest, CleanStaticLocalFreesTheGeometryOfThePolygonAndItsHoles) {
    OsmPOI poi = Poi(3, "park", true);
    poi.x = {1, 2};
    poi.y = {3, 4};
    poi.tri = {0, 1, 0};
    poi.worldCoordinates = {{1, 0, 1}};
    poi.meta = {"leisure=park"};
    poi.holes = std::make_shared<std::vector<OsmShape>>(1);
    (*poi.holes)[0].x = {5};
    (*poi.holes)[0].y = {6};
    // Called through the base type, so the holes are freed only if the call reaches the override
    // of the real object.
    OsmShape& shape = poi;
    shape.CleanStaticLocal();
    EXPECT_TRUE(poi.x.empty() && poi.y.empty() && poi.tri.empty() && poi.worldCoordinates.empty());
    EXPECT_TRUE(poi.meta.empty());
    // The list of holes stays with its entry; just the contents of the entry are freed.
    ASSERT_TRUE(poi.holes);
    EXPECT_TRUE((*poi.holes)[0].x.empty() && (*poi.holes)[0].y.empty());
    EXPECT_EQ(poi.name, "");
    EXPECT_EQ(poi.type, "park") << "the point's own facts stay";
}

TEST(MapShapesTest, PointOfInterestThroughAPolygonPlaceKeepsItsTypeInTheObjectGraph) {
    auto poi = std::make_shared<OsmPOI>(Poi(8, "hospital", true));
    poi->name = "St. Mary";
    poi->x = {1.5f};
    poi->y = {2.5f};
    poi->worldCoordinates = {{1, 2, 3}};
    poi->holes = std::make_shared<std::vector<OsmShape>>(1);
    (*poi->holes)[0].id = 99;
    // The serializer is handed a polygon pointer. Without the type name in the text the loader
    // could build only a plain OsmPolygon, and the name and building flag of the point would be
    // lost.
    std::shared_ptr<OsmPolygon> asPolygon = poi;
    const std::string text = Serializer::SaveObjectGraphToString(asPolygon);
    EXPECT_NE(text.find("\"$type\": \"OsmPOI\""), std::string::npos) << text;
    EXPECT_EQ(text.find("worldCoordinates"), std::string::npos);
    // The parse asks for the polygon type; the cast yields null unless an OsmPOI was really built.
    auto back = std::dynamic_pointer_cast<OsmPOI>(Serializer::ParseObjectGraph<OsmPolygon>(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "St. Mary");
    EXPECT_TRUE(back->isBuilding);
    EXPECT_EQ(back->x, std::vector<float>{1.5f});
    ASSERT_TRUE(back->holes);
    EXPECT_EQ((*back->holes)[0].id, 99);
    EXPECT_TRUE(back->worldCoordinates.empty());
}

}  // namespace
