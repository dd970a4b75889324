// A portrait is the photo with the headgear over it and one mask over both:
// the first mask given wins, a missing part hides its layer. The proxy makes
// the portrait on its first use, fills its holder with it behind the holder's
// other children, and loads the person's own parts.
#include "ui/toolkit/pictures/PersonImage.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "model/people/PersonDetails.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

// Only the name is set, since that is what Shown reads back. A new object comes from each call, so
// two pictures of the same name are still different sprites.
std::shared_ptr<engine::Sprite> Picture(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Boils a layer down to one word a table row can state: "-" for hidden, "empty" for active without
// a sprite, otherwise the sprite's name. The active flag is tested first, so a sprite left in a
// hidden layer still reads as "-".
std::string Shown(const engine::Image& layer) {
    if (!layer.activeSelf()) return "-";
    return layer.sprite ? layer.sprite->name : "empty";
}

TEST(PersonImage, EachLayerShowsItsPartOrHides) {
    const auto face = Picture("face"), hat = Picture("hat"), mask = Picture("mask"), gear = Picture("gear");
    // The first four parts go to Init in this order, the three strings are what Shown must then
    // give. mask and mask2 are kept apart because the second counts only when the first is null.
    struct Case {
        const char* what;
        std::shared_ptr<engine::Sprite> head, hat, mask, mask2;
        std::string headShown, hatShown, maskShown;
    };
    // "everything" passes both mask and gear and expects "mask"; the next row passes a null first
    // mask and expects "gear". The photo follows another rule than the other two layers: with a
    // null sprite it reads "empty", not "-", so it stays active.
    const Case cases[] = {
        {"photo alone", face, nullptr, nullptr, nullptr, "face", "-", "-"},
        {"everything", face, hat, mask, gear, "face", "hat", "mask"},
        {"only the gear mask", face, hat, nullptr, gear, "face", "hat", "gear"},
        {"a photo that did not load", nullptr, hat, mask, nullptr, "empty", "hat", "mask"},
    };
    for (const Case& c : cases) {
        // A new portrait for each row keeps a layer hidden or filled by one row from showing up in
        // the next.
        PersonImage portrait;
        portrait.Init(c.head, c.hat, c.mask, c.mask2);
        EXPECT_EQ(Shown(*portrait.HeadImage), c.headShown) << c.what;
        EXPECT_EQ(Shown(*portrait.HatImage), c.hatShown) << c.what;
        EXPECT_EQ(Shown(*portrait.MaskImage), c.maskShown) << c.what;
        // As the photo layer is not hidden when its sprite is null, its alpha has to do that work:
        // 1 with a photo, 0 without.
        EXPECT_EQ(portrait.HeadImage->color.a, c.head ? 1.0f : 0.0f) << c.what << ": an empty photo draws nothing";
    }
    // Bottom to top: photo, headgear, mask.
    PersonImage portrait;
    // Init has not run on this portrait, so the order of the layers must already stand once it is
    // constructed.
    EXPECT_EQ(portrait.GetChild(0), portrait.HeadImage.get());
    EXPECT_EQ(portrait.GetChild(1), portrait.HatImage.get());
    EXPECT_EQ(portrait.GetChild(2), portrait.MaskImage.get());
}

TEST(PersonImageProxy, TheFirstInitMakesThePortraitBehindTheHoldersChildrenAndFillingIt) {
    engine::Widget holder("Holder");
    // The badge is added before the proxy does anything. It starts as child 0 and must end up as
    // child 1, which shows that the portrait was put in front of it in the child list and not
    // appended.
    auto badge = holder.AddChild<engine::Image>("Badge");
    PersonImageProxy proxy(holder);
    proxy.ToggleImage(false);
    EXPECT_FALSE(proxy.personImage) << "nothing to toggle before the portrait exists";
    // The typed null pointer picks the Init that takes a person, as there is also one that takes
    // sprites.
    proxy.Init(std::shared_ptr<PersonDetails>());
    ASSERT_TRUE(proxy.personImage) << "no person only makes the empty portrait";
    EXPECT_FALSE(proxy.PersonDetails());
    EXPECT_EQ(holder.GetChild(0), proxy.personImage.get());
    EXPECT_EQ(holder.GetChild(1), badge.get());
    // Anchors from 0 to 1 with a size delta of 0 tie the portrait's edges to its holder's, so it
    // follows the holder at whatever size. One axis of each value is sampled.
    EXPECT_EQ(proxy.personImage->anchorMin.x, 0);
    EXPECT_EQ(proxy.personImage->anchorMax.y, 1);
    EXPECT_EQ(proxy.personImage->sizeDelta.x, 0);
    // Holding a reference keeps the first portrait alive, so the comparison below cannot be met by
    // a new object at a reused address.
    std::shared_ptr<PersonImage> first = proxy.personImage;
    proxy.Init(Picture("face"), Picture("hat"), nullptr);
    EXPECT_EQ(proxy.personImage, first) << "one portrait per proxy";
    EXPECT_EQ(Shown(*first->HatImage), "hat");
    proxy.ToggleImage(false);
    EXPECT_FALSE(first->activeSelf());
}

TEST(PersonImageProxy, APersonShowsTheirOwnPhotoHeadgearAndMask) {
    engine::Widget holder("Holder");
    auto person = std::make_shared<PersonDetails>();
    person->photo = Picture("photo");
    person->hat = Picture("civil hat");
    // Name and sprite are set together: this is a mask that has been picked and loaded, so Init
    // has nothing left to choose.
    person->maskName = "scarf";
    person->maskSprite = Picture("scarf");
    {
        // The proxy lives in its own block so that it ends before the holder does, and the
        // holder's children can still be counted afterwards.
        PersonImageProxy proxy(holder);
        proxy.Init(person);
        EXPECT_EQ(proxy.PersonDetails(), person);
        ASSERT_TRUE(proxy.personImage);
        EXPECT_EQ(Shown(*proxy.personImage->HeadImage), "photo");
        EXPECT_EQ(Shown(*proxy.personImage->HatImage), "civil hat");
        EXPECT_EQ(Shown(*proxy.personImage->MaskImage), "scarf");
        // Given parts stand in for the person's own.
        proxy.Init(person, nullptr, nullptr, Picture("gas mask"));
        // The person still has the civil hat, yet the layer is hidden: once parts are given, null
        // headgear means none and does not fall back to the person's own.
        EXPECT_EQ(Shown(*proxy.personImage->HatImage), "-");
        EXPECT_EQ(Shown(*proxy.personImage->MaskImage), "gas mask");
    }
    EXPECT_EQ(holder.childCount(), 0) << "the proxy hands its portrait back when it goes";
}

TEST(PersonImageProxy, AShownFaceChoosesNothingForThePerson) {
    engine::Widget holder("Holder");
    auto person = std::make_shared<PersonDetails>();
    person->photo = Picture("photo");
    person->hat = Picture("civil hat");
    // A mask name of "any" without a sprite stands for a mask not picked yet. InitChosenParts must
    // leave both as they are, while drawing the photo and headgear that are there.
    person->maskName = "any";
    PersonImageProxy proxy(holder);
    proxy.InitChosenParts(person);
    ASSERT_TRUE(proxy.personImage);
    EXPECT_EQ(Shown(*proxy.personImage->HeadImage), "photo");
    EXPECT_EQ(Shown(*proxy.personImage->HatImage), "civil hat");
    EXPECT_EQ(Shown(*proxy.personImage->MaskImage), "-") << "no mask chosen yet, none drawn";
    EXPECT_EQ(person->maskName, "any") << "showing the face picked no mask";
    // The name stays "any" here, so it is the sprite and not the name that decides whether the
    // mask layer is drawn.
    person->maskSprite = Picture("scarf");
    proxy.InitChosenParts(person);
    EXPECT_EQ(Shown(*proxy.personImage->MaskImage), "scarf") << "a mask the person has is shown";
}

TEST(HeldPersonImage, APanelThatComesAndGoesGetsItsOwnPortraitAndTheSamePersonIsNotLoadedAgain) {
    auto person = std::make_shared<PersonDetails>();
    person->photo = Picture("photo");
    person->hat = Picture("cap");
    auto first = std::make_shared<engine::Panel>("Plate");
    HeldPersonImage face;
    face.Show(*first, person);
    ASSERT_NE(face.Portrait(), nullptr);
    // This pointer is borrowed from the first panel's portrait. After the move to the second panel
    // the test asks Portrait() again and no longer uses it.
    PersonImage* drawn = face.Portrait();
    EXPECT_EQ(first->GetChild(0), drawn);
    EXPECT_EQ(Shown(*drawn->HatImage), "cap") << "the face from its parts";
    // Each frame the owner shows it again: the same portrait, not reloaded.
    person->hat = Picture("other cap");
    face.Show(*first, person);
    EXPECT_EQ(face.Portrait(), drawn);
    // The person's hat has changed by now, so a reload would read "other cap". The old name proves
    // that the same person in the same panel costs no new load.
    EXPECT_EQ(Shown(*drawn->HatImage), "cap");
    EXPECT_EQ(first->childCount(), 1);

    // The pooled panel was replaced: the face moves into the new one.
    auto second = std::make_shared<engine::Panel>("Plate");
    // The first panel is still alive at this point, so it is being handed a different panel that
    // makes the face move, not the end of the old one.
    face.Show(*second, person);
    ASSERT_NE(face.Portrait(), nullptr);
    EXPECT_EQ(second->GetChild(0), face.Portrait());
    // The new portrait is filled from the person as they are now, which is where the changed hat
    // finally shows.
    EXPECT_EQ(Shown(*face.Portrait()->HatImage), "other cap");
    // Nobody to show: the portrait hides.
    face.Show(*second, nullptr);
    // The portrait is hidden but not dropped: Portrait() must still give an object when there is
    // no person.
    EXPECT_FALSE(face.Portrait()->activeSelf());
}

}  // namespace
