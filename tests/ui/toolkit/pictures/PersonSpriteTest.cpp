// A world portrait is three sprites lying on the map, photo under headgear
// under mask, at the drawing orders the proxy gives its first portrait; the
// proxy makes the portrait on first use, drops it on RemoveFace and hands it
// back when it goes.
#include "ui/toolkit/pictures/PersonSprite.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Texture.h"
#include "model/people/PersonDetails.h"

namespace {

// The layer scale is worked out from the rect and the pixels per unit, so both must be set. At the
// default 64 pixels and 100 per unit a picture is 0.64 units wide before scaling.
std::shared_ptr<engine::Sprite> Picture(const char* name, float pixels = 64) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, pixels, pixels};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

// A missing renderer and a switched-off game object both read as "-", so a row need not tell them
// apart; "empty" is left for a visible layer without a sprite.
std::string Shown(const engine::SpriteRendererComponent* layer) {
    if (!layer || !layer->gameObject()->activeSelf()) return "-";
    return layer->renderer->sprite ? layer->renderer->sprite->name : "empty";
}

class PersonSpriteTest : public engine::testing::EngineFixture {};

TEST_F(PersonSpriteTest, APersonShowsTheLayersTheyHaveWithoutAnyBeingChosen) {
    // The mask's name and its loaded sprite are separate columns because they can disagree: "any"
    // with nothing loaded is a mask still to be picked, and the name must come out of Init
    // unchanged.
    struct Case {
        const char* what;
        bool hat;
        const char* maskName;
        bool maskLoaded;
        std::string hatShown, maskShown;
    };
    const Case cases[] = {
        {"no headgear, mask \"none\": the photo alone", false, "none", false, "-", "-"},
        {"headgear and a loaded mask", true, "scarf", true, "cap", "scarf"},
        {"a mask still to be chosen is not drawn", true, "any", false, "cap", "-"},
    };
    for (const Case& c : cases) {
        auto holder = engine::GameObject::Create("Holder");
        auto* proxy = holder->AddComponent<PersonSpriteProxy>();
        auto person = std::make_shared<PersonDetails>();
        // 128 pixels at 100 per unit make 1.28 units, so the layer needs a scale of 100 / 128 =
        // 0.78125 to span one. The headgear and mask have 64 pixels, so a scale taken from the
        // wrong picture would be noticed.
        person->photo = Picture("photo", 128);
        if (c.hat) person->hat = Picture("cap");
        person->maskName = c.maskName;
        if (c.maskLoaded) person->maskSprite = Picture("scarf");
        proxy->Init(person);
        PersonSprite* portrait = proxy->personSprite.Get();
        ASSERT_NE(portrait, nullptr) << c.what;
        EXPECT_EQ(Shown(portrait->HeadSprite), "photo") << c.what;
        EXPECT_EQ(Shown(portrait->HatSprite), c.hatShown) << c.what;
        EXPECT_EQ(Shown(portrait->MaskSprite), c.maskShown) << c.what;
        EXPECT_EQ(person->maskName, c.maskName) << c.what << ": showing the face picked no mask";
        // Each layer spans one unit, whatever its picture's pixels.
        EXPECT_FLOAT_EQ(portrait->HeadSprite->transform()->localScale().x, 100.0f / 128.0f) << c.what;
        // No photoHolder is set here, and the portrait then hangs under the proxy's own object.
        EXPECT_EQ(portrait->transform()->parent(), holder->transform()) << c.what;
        engine::Destroy(holder.Get());
        // Running a frame lets the destruction finish before the next row builds its holder.
        RunFrames(1);
    }
}

TEST_F(PersonSpriteTest, TheFirstPortraitTakesTheSortingOrderAndALaterInitLeavesIt) {
    auto holder = engine::GameObject::Create("Holder");
    auto* proxy = holder->AddComponent<PersonSpriteProxy>();
    // This order must neither make a portrait nor be remembered: the Init below brings its own 10,
    // and no trace of the 5 is expected.
    proxy->SetSortingOrder(5);
    EXPECT_FALSE(proxy->personSprite.Get()) << "nothing to order before the portrait exists";
    auto person = std::make_shared<PersonDetails>();
    person->photo = Picture("photo");
    // Looks the portrait up anew on each call, so it reads the current one; it may be called only
    // while a portrait exists.
    auto orders = [&] {
        PersonSprite* p = proxy->personSprite.Get();
        return std::vector<int>{p->HeadSprite->renderer->sortingOrder, p->HatSprite->renderer->sortingOrder,
                                p->MaskSprite->renderer->sortingOrder};
    };
    proxy->Init(person, 10);
    // The layers take the given order plus 1, 2 and 3, so 10 becomes 11, 12 and 13 with the photo
    // lowest. Headgear and mask get theirs even though this person has neither.
    EXPECT_EQ(orders(), (std::vector<int>{11, 12, 13}));
    PersonSprite* first = proxy->personSprite.Get();
    proxy->Init(person, 20);
    EXPECT_EQ(proxy->personSprite.Get(), first) << "one portrait per proxy";
    EXPECT_EQ(orders(), (std::vector<int>{11, 12, 13})) << "a later order is not applied";
    // Once the portrait exists, this is the way to move it: 20 gives 21, 22 and 23, where the same
    // 20 passed to Init changed nothing.
    proxy->SetSortingOrder(20);
    EXPECT_EQ(orders(), (std::vector<int>{21, 22, 23}));

    proxy->RemoveFace();
    // The children are counted only after a frame, when the removed face has left the holder.
    RunFrames(1);
    EXPECT_EQ(holder->transform()->childCount(), 0) << "the face left the map";
    proxy->Init(person);
    ASSERT_NE(proxy->personSprite.Get(), nullptr) << "the next Init makes a new portrait";
    EXPECT_EQ(Shown(proxy->personSprite->HeadSprite), "photo");
}

TEST_F(PersonSpriteTest, AProxyThatGoesTakesItsPortraitFromItsHolder) {
    auto holder = engine::GameObject::Create("Holder");
    auto owner = engine::GameObject::Create("Owner");
    auto* proxy = owner->AddComponent<PersonSpriteProxy>();
    // Holder and owner are separate objects, so destroying the owner does not take the portrait
    // along as a child; the proxy has to remove it itself. The holder is set before Init because
    // the first Init is what makes and attaches the portrait.
    proxy->photoHolder = holder->transform();
    auto person = std::make_shared<PersonDetails>();
    person->photo = Picture("photo");
    proxy->Init(person);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name, PersonSprite::kTemplate);
    engine::Destroy(owner.Get());
    RunFrames(1);
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

}  // namespace
