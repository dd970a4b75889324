// #mouse-move-to asks the libraries' map locators in their fixed order, not
// the order they were filled in, and takes the first answer.
#include "app/MapObjectLocators.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/testing/SeamSwap.h"

namespace {

using Point = std::optional<engine::Vector2>;

// A locator that knows one name.
auto Knows(const std::string& known, engine::Vector2 at) {
    return [known, at](const std::string& name) -> Point { return name == known ? Point(at) : std::nullopt; };
}

TEST(MapObjectLocators, TheFirstSlotInTheirOrderThatKnowsTheNameAnswers) {
    // Filled last-first: the order of the fills must not count.
    SeamSwap<decltype(MapObjectLocators::stationPlace)> station{MapObjectLocators::stationPlace,
                                                                 Knows("shared", {3, 3})};
    SeamSwap<decltype(MapObjectLocators::squadsAndDistricts)> squads{MapObjectLocators::squadsAndDistricts,
                                                                      Knows("shared", {2, 2})};
    SeamSwap<decltype(MapObjectLocators::districtView)> view{MapObjectLocators::districtView, Knows("shared", {1, 1})};
    ASSERT_TRUE(MapObjectLocators::Find("shared"));
    EXPECT_EQ(MapObjectLocators::Find("shared")->x, 1) << "the shown district view comes first";

    MapObjectLocators::districtView = Knows("other", {1, 1});
    EXPECT_EQ(MapObjectLocators::Find("shared")->x, 2) << "then the squads and districts";
    MapObjectLocators::squadsAndDistricts = nullptr;
    EXPECT_EQ(MapObjectLocators::Find("shared")->x, 3) << "an empty slot is passed over";
    EXPECT_FALSE(MapObjectLocators::Find("nobody")) << "no object of that name in any scene";
}

}  // namespace
