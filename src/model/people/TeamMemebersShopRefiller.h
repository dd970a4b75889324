#pragma once
// Tops up the persons offered in the shop of team members and dispatchers:
// per kind, up to a target drawn from the configured range and scaled by the
// city's size. Persons already offered stay.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/config/ConfigVector2Int.h"
#include "app/config/GameConfig.h"
#include "foundation/random/RandomSource.h"
#include "model/people/PersonDetails.h"

class PersonResource;
class ProgressData;

class TeamMemebersShopRefiller {
public:
    using Shop = std::vector<std::shared_ptr<PersonResource>>;

    // The kinds in order: police, medics, fire; the advanced kinds, the dog and
    // the robot only when the progress has unlocked them; dispatchers always.
    void Refill(Shop& shop, int population, const ShopTeamMembersAvailability& availability,
                const ProgressData& progress);

    // The persons of the class (or derived from it) in the shop.
    template <class T>
    static int CountAvailable(const Shop& shop) {
        int n = 0;
        for (const auto& p : shop)
            if (dynamic_cast<const T*>(p.get())) ++n;
        return n;
    }

    // Adds persons of T until the shop holds a + k * a of them, a drawn from the
    // range, k = population / populationForScaleOne.
    template <class T>
    static void CreateMembers(const ConfigVector2Int& range, Shop& shop, int population, int populationForScaleOne) {
        const int lo = std::min(range.x, range.y);
        const int hi = std::max(range.x, range.y);
        const long long a = GameRandom::Shared().Range(lo, hi + 1);
        const long long k = populationForScaleOne > 0 ? population / populationForScaleOne : 0;
        const long long n = a + k * a - CountAvailable<T>(shop);
        for (long long i = 0; i < n; ++i) {
            auto person = std::make_shared<T>();
            PersonDetails::Builder builder;
            person->InitNew(builder);
            shop.push_back(std::move(person));
        }
    }
};
