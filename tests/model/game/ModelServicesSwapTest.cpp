// A test's swap of the model's services: each part goes to the object that
// answers it, the rest to the null forms, and all comes back at its end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/testing/SeamSwap.h"
#include "model/game/ModelServicesSwap.h"

namespace {

struct Toasts : IModelToasts {};
struct CityAndOwn : IModelCity, IModelServices {
    int CityCareerPoints() const override { return 7; }
    int64_t InjuredOnDutyNumber(const TeamMember&) const override { return 3; }
};

TEST(ModelServicesSwap, EachPartGoesToItsAnswererTheRestToTheNullFormsAndAllComesBack) {
    Toasts installedToasts;
    SeamSwap toasts(ModelSeams::toasts, &installedToasts);
    IModelServices* own = &ModelServices();
    {
        auto fake = std::make_shared<CityAndOwn>();
        ModelServicesSwap swap(fake);
        EXPECT_EQ(ModelCity().CityCareerPoints(), 7);
        EXPECT_EQ(&ModelServices(), fake.get());
        EXPECT_FALSE(ModelSeams::toasts.Installed()) << "a part the fake does not answer is not left to the game's";
        {
            ModelServicesSwap<> none;
            EXPECT_FALSE(ModelSeams::city.Installed());
            EXPECT_NE(&ModelServices(), fake.get()) << "the model's own form answers";
        }
        EXPECT_EQ(ModelCity().CityCareerPoints(), 7) << "the inner swap gave the outer one back";
    }
    EXPECT_EQ(ModelSeams::toasts.get(), &installedToasts);
    EXPECT_FALSE(ModelSeams::city.Installed());
    EXPECT_TRUE(ModelCity().CityHasWater()) << "the null city keeps water units";
    EXPECT_EQ(&ModelServices(), own);
}

}  // namespace
