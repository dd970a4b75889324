// The ready-made squads shop: what is on offer as progress unlocks it, the
// people chosen from the member shop, the order of the offers, and buying.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"
#include "tests/model/TemporaryPaths.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/duty/unitpanels/UnitLook.h"

namespace {
using O = ManagementObject::ObjectType;

// Sets up a shop with three bundles in which people are the only scarce thing: both vehicles are
// unlocked and money is plentiful. A test fills the member shop, calls Unlock and then looks at
// the offers through Offer and Order.
class BundleShop : public SquadsFixture {
protected:
    // The two medical bundles both need a doctor, which makes them compete for the same person,
    // and only docB also needs a medic. Every Price is 0 here, while the offers' prices come from
    // the vehicle and the people found.
    static constexpr const char* kBundles = R"(<ArrayOfPredefinedSquad>
  <PredefinedSquad id="sq_t_patrol" type="POLICE" vehicleType="ve_t_car" Price="0">
    <member memberType="POLICEMAN" />
    <member memberType="POLICEMAN" />
  </PredefinedSquad>
  <PredefinedSquad id="sq_t_docA" type="MEDICAL" vehicleType="ve_t_plain" Price="0">
    <member memberType="DOCTOR" />
  </PredefinedSquad>
  <PredefinedSquad id="sq_t_docB" type="MEDICAL" vehicleType="ve_t_plain" Price="0">
    <member memberType="DOCTOR" />
    <member memberType="MEDIC" />
  </PredefinedSquad>
</ArrayOfPredefinedSquad>)";

    void SetUp() override {
        // The base set-up has to come first, because the lines below already use the game.
        SquadsFixture::SetUp();
        GameContent::instance().predefinedSquads = GameContent::ReadBundles(kBundles);
        ASSERT_TRUE(GameContent::instance().predefinedSquads);
        game->progressData = std::make_shared<ProgressData>();
        for (const char* id : {"ve_t_car", "ve_t_plain"})
            game->progressData->unlockedVehicles.push_back(std::make_shared<VehicleInstance>(id));
        game->progressData->advancedMembersUnlock = true;
        game->money = 1000000;
    }
    // People are appended, so the order of the calls is the order in the member shop, and the
    // tests on who gets chosen depend on it. The game shares ownership with the returned pointer.
    template <class M>
    std::shared_ptr<M> InShop(int price = 100) {
        auto person = std::make_shared<M>();
        person->MemberBasePrice = price;
        game->buyableMembers.push_back(person);
        return person;
    }
    void Unlock() { game->progressData->Unlock(ProgressUnlocks::PredefinedSquad); }
    // Gives null when no offered bundle has this id. Look the row up again after a purchase
    // instead of keeping the pointer, since buying rebuilds offers.
    PredefinedSquadLabel* Offer(const std::string& id) const {
        for (const auto& b : bundles->Items())
            if (b->id == id) return bundles->RowOf(b);
        return nullptr;
    }
    // Reads the order of the rows, which sorting changes, and not the order of Items.
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (const auto& b : bundles->RowOrder()) ids.push_back(b->id);
        return ids;
    }
};

TEST_F(BundleShop, NothingIsOfferedWhileLockedThenEveryUnlockedBundle) {
    InShop<Policeman>();
    // The event is raised while the feature is still locked, to show that a refresh alone offers
    // nothing.
    ProgressData::UnlockedFeatures.Invoke(*game->progressData);
    EXPECT_EQ(bundles->HowMuchElemnts(), 0);
    Unlock();
    // All three appear although the shop holds a single policeman, so a bundle that lacks people
    // is still listed.
    EXPECT_EQ(bundles->HowMuchElemnts(), 3);
}

TEST_F(BundleShop, APolicemanIsNeverFilledWithASergeantAndAShortOfferIsNotSold) {
    // The sergeant is added before the policeman, so a match that accepted him as a policeman
    // would pick him first.
    InShop<PoliceSergeant>();
    auto officer = InShop<Policeman>(300);
    Unlock();
    PredefinedSquadLabel* patrol = Offer("sq_t_patrol");
    ASSERT_TRUE(patrol);
    ASSERT_EQ(patrol->teamMembers.size(), 1u) << "only the one policeman";
    EXPECT_EQ(patrol->teamMembers[0]->teamMember, officer);
    EXPECT_FALSE(patrol->buyable);
    EXPECT_TRUE(patrol->unavailableLabel->activeSelf());
    EXPECT_EQ(patrol->EmptySeatsShown(), 1);
    // 4500 for the vehicle plus 300 for the officer makes 4800; the empty seat adds nothing. The
    // game holds 1000000, so only the missing person can be the reason for the refusal below.
    EXPECT_EQ(patrol->Element->Price, 4500 + 300) << "the vehicle and the one person found";
    const std::size_t squadsBefore = game->squads.size();
    patrol->BuySquad();
    EXPECT_EQ(game->squads.size(), squadsBefore) << "a short offer is refused although the money would do";
}

TEST_F(BundleShop, TwoBundlesShareTheShopsDoctorUntilOneIsBought) {
    auto first = InShop<Doctor>();
    auto second = InShop<Doctor>();
    InShop<Medic>();
    Unlock();
    ASSERT_TRUE(Offer("sq_t_docA") && Offer("sq_t_docB"));
    EXPECT_EQ(Offer("sq_t_docA")->teamMembers[0]->teamMember, first);
    // An offer does not reserve its people: both bundles show the same doctor until a purchase
    // takes him out of the shop.
    EXPECT_EQ(Offer("sq_t_docB")->teamMembers[0]->teamMember, first) << "both offer the first doctor";
    engine::LogCapture log;
    Offer("sq_t_docA")->BuySquad();
    EXPECT_TRUE(log.Contains("Bought predefined squad sq_t_docA"));
    EXPECT_EQ(Offer("sq_t_docB")->teamMembers[0]->teamMember, second) << "rebuilt with the next doctor";
    // This purchase uses up the second doctor, so docA, offered again in the meantime, is left
    // without one.
    Offer("sq_t_docB")->BuySquad();
    EXPECT_FALSE(Offer("sq_t_docA")->buyable) << "no doctor left";
}

TEST_F(BundleShop, UnderPriceTheDearestComesFirstAndUnbuyableOffersLast) {
    InShop<Policeman>();
    InShop<Policeman>();
    // The doctor's 5000 alone puts docA above the patrol, which costs 4500 for the car and 2 x 100
    // for its policemen, 4700 in all. Being buyable counts before price, so docB goes behind both.
    InShop<Doctor>(5000);
    Unlock();
    VehiclesSelector::UpdateVehicleShopSortOrder.Invoke(VehiclePanel::SortOrder::Price);
    EXPECT_EQ(Order(), (std::vector<std::string>{"sq_t_docA", "sq_t_patrol", "sq_t_docB"}))
        << "docB (no medic in the shop) is last although dearest";
    controller->FilterShops(O::POLICE);
    // Filtering only deactivates the row. The offer stays in the list, which is why Offer still
    // finds it.
    EXPECT_FALSE(Offer("sq_t_docA")->activeSelf());
    EXPECT_TRUE(Offer("sq_t_patrol")->activeSelf());
}

// An offer's members show their packaged face, loaded for the offer when no
// other screen has shown it yet, else their kind's picture: never a blank.
TEST_F(BundleShop, OfferedMembersShowTheirFaceOrTheirKindsPicture) {
    TemporaryPaths paths("bundle_faces", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    const FacesDatabase faces = FacesDatabase::LoadPackaged(CONTROLROOM_DATA_DIR);
    // Both levels are checked before front() is used below, as calling it on an empty container is
    // undefined.
    ASSERT_FALSE(faces.facesSets.empty() || faces.facesSets.front().spriteReferencesGUID.empty());
    auto withFace = InShop<Policeman>();
    withFace->appearance = std::make_shared<PersonDetails>();
    // Only the address is set and no photo, so building the offer has to load the picture.
    withFace->appearance->photoReferenceAddress = faces.facesSets.front().spriteReferencesGUID.front();
    auto faceless = InShop<Policeman>();
    Unlock();
    PredefinedSquadLabel* patrol = Offer("sq_t_patrol");
    ASSERT_TRUE(patrol);
    ASSERT_EQ(patrol->teamMembers.size(), 2u);
    for (const auto& offered : patrol->teamMembers) {
        PredefinedSquadTeamMemberTag* tag = patrol->squadMembersList->RowOf(offered);
        ASSERT_TRUE(tag);
        const auto& sprite = tag->portrait->sprite;
        // A missing sprite stops the test here; otherwise an unloaded photo would compare equal as
        // null to null below.
        ASSERT_TRUE(sprite && sprite->texture) << "a blank square";
        // The two policemen are told apart by identity, so the order in which they fill the seats
        // does not matter.
        if (offered->teamMember == withFace)
            EXPECT_EQ(sprite, withFace->appearance->photo) << "the member's own face";
        else
            EXPECT_EQ(sprite, PackagedUnitColors().GetSpriteForTeamMember(faceless.get()));
    }
}

}  // namespace
