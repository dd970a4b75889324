// Sprites by id: the table is built from the list on the first query, an
// unknown id gives the default sprite, and a list changed later is seen after
// a rebuild.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "foundation/assets/StringToSprite.h"

namespace {

std::shared_ptr<engine::Sprite> Picture(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

TEST(StringToSpriteTest, KnownIdsGiveTheirSpriteAndUnknownOnesTheDefault) {
    StringToSprite table;
    const auto police = Picture("police"), fire = Picture("fire"), fallback = Picture("fallback");
    table.list = {{"ve_police", police}, {"ve_fire", fire}};
    table.defaultSprite = fallback;
    struct Case {
        const char* id;
        std::shared_ptr<engine::Sprite> sprite;
        bool contained;
    } cases[] = {{"ve_police", police, true}, {"ve_fire", fire, true}, {"ve_boat", fallback, false}, {"", fallback, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.GetSprite(c.id), c.sprite);
        EXPECT_EQ(table.SpriteContains(c.id), c.contained);
    }
    // The table stands once built; a rebuild takes the changed list.
    table.list.push_back({"ve_boat", police});
    EXPECT_FALSE(table.SpriteContains("ve_boat"));
    table.Rebuild();
    EXPECT_EQ(table.GetSprite("ve_boat"), police);
}

}  // namespace
