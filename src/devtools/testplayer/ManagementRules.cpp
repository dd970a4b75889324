// The test player's choices outside a duty: the free game's stage and start
// districts, the squads' posts, a new squad's vehicle.
#include "devtools/testplayer/TestPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/VehicleType.h"

// An asked stage is returned as it is or refused with nullopt, never lowered to one that is open.
// With none asked, a stage unlocked past the entry is taken whatever the seed, and only otherwise
// does the seed choose.
std::optional<LevelDataCareerStage> TestPlayer::FreeGameStage(int32_t seed, LevelDataCareerStage unlocked,
                                                              LevelDataCareerStage entry, bool unlockAll,
                                                              std::optional<LevelDataCareerStage> asked) {
    // The stage window locks the stages past both the latest opened and the entry.
    if (asked) return unlockAll || *asked <= std::max(unlocked, entry) ? asked : std::nullopt;
    if (unlocked > entry) return unlocked;
    const int offered = unlockAll ? static_cast<int>(LevelDataCareerStage::PRINCIPAL) : static_cast<int>(entry);
    // Widened to 64 bits before the subtraction, so the lowest int32 seed cannot overflow. The
    // remainder keeps the sign of its left side: with offered at 2, seed 1 gives 0 and seed 4
    // gives 0 again, while seed 0 gives -1, which the return shifts to 2.
    const int64_t index = (static_cast<int64_t>(seed) - 1) % (offered + 1);
    return static_cast<LevelDataCareerStage>(index < 0 ? index + offered + 1 : index);
}

// Returns indices into the given list, the start district first, or nothing when the first index
// is out of range or its entry is null. The total can stay below minSpend when no further district
// fits the points.
std::vector<std::size_t> TestPlayer::StartDistricts(const std::vector<std::shared_ptr<DistrictBounds>>& districts,
                                                    std::size_t first, int32_t minSpend, int32_t points) {
    std::vector<std::size_t> chosen;
    if (first >= districts.size() || !districts[first]) return chosen;
    // The district view refuses a district dearer than the stage's points, so
    // a person starts on the next one in the list they can pay for.
    for (std::size_t k = 0; k < districts.size(); ++k) {
        // Wraps round the list: with five districts and first at 3 the order is 3, 4, 0, 1, 2. If
        // none is affordable, first keeps its value and is chosen all the same.
        const std::size_t i = (first + k) % districts.size();
        if (districts[i] && districts[i]->CareerPoints() <= points) {
            first = i;
            break;
        }
    }
    chosen.push_back(first);
    int32_t spent = districts[first]->CareerPoints();
    // The gap between two districts' boxes: 0 where they touch or overlap.
    const auto gap = [](const Bbox& a, const Bbox& b) {
        // At most one of the two differences is positive: x ranges 0 to 10 and 13 to 20 give 3.
        // With a y gap of 4 the result is 25, left squared because it is only compared.
        const float x = std::max({0.0f, a.xMin - b.xMax, b.xMin - a.xMax});
        const float y = std::max({0.0f, a.yMin - b.yMax, b.yMin - a.yMax});
        return x * x + y * y;
    };
    while (spent < minSpend) {
        std::optional<std::size_t> next;
        float nearest = 0;
        for (std::size_t i = 0; i < districts.size(); ++i) {
            if (!districts[i] || std::find(chosen.begin(), chosen.end(), i) != chosen.end()) continue;
            const int32_t cost = districts[i]->CareerPoints();
            if (spent + cost > points) continue;
            // Below zero means no gap measured yet, as a real gap is 0 or more.
            float d = -1;
            for (std::size_t c : chosen) {
                const float g = gap(districts[c]->bbox, districts[i]->bbox);
                if (d < 0 || g < d) d = g;
            }
            // Growth goes to the district nearest to any chosen one. Several often touch at gap 0,
            // so the lower cost decides, then the earlier index.
            if (!next || d < nearest || (d == nearest && cost < districts[*next]->CareerPoints())) {
                next = i;
                nearest = d;
            }
        }
        if (!next) break;
        chosen.push_back(*next);
        spent += districts[*next]->CareerPoints();
    }
    return chosen;
}

// The result keeps the size and order of homes, so post i stands for home i. Homes come back
// unchanged when each scene lies within reach of one.
std::vector<engine::Vector2> TestPlayer::PostsFor(const std::vector<engine::Vector2>& homes,
                                                  const std::vector<engine::Vector2>& scenes, float reach) {
    // Needs a non-empty list, since index 0 is its starting answer; equal distances keep the lower
    // index.
    const auto nearest = [](const std::vector<engine::Vector2>& points, engine::Vector2 to) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (engine::Vector2::Distance(points[i], to) < engine::Vector2::Distance(points[best], to)) best = i;
        return best;
    };
    if (homes.empty()) return homes;
    const bool uncovered = std::any_of(scenes.begin(), scenes.end(), [&](engine::Vector2 s) {
        return engine::Vector2::Distance(homes[nearest(homes, s)], s) > reach;
    });
    if (!uncovered) return homes;
    std::vector<engine::Vector2> posts = homes;
    for (int round = 0; round < 8; ++round) {
        // Scenes are grouped for all posts before any post moves, so a round does not depend on
        // the order of the posts.
        std::vector<std::vector<engine::Vector2>> served(posts.size());
        for (engine::Vector2 s : scenes) served[nearest(posts, s)].push_back(s);
        for (std::size_t i = 0; i < posts.size(); ++i) {
            // A post nearest to no scene stays put, which also keeps the division below from a
            // zero count.
            if (served[i].empty()) continue;
            engine::Vector2 middle{0, 0};
            for (engine::Vector2 s : served[i]) middle = middle + s;
            middle = middle * (1.0f / static_cast<float>(served[i].size()));
            // The post snaps to a real scene instead of the bare mean: scenes at x 0, 2 and 10
            // average 4, so the post goes to 2.
            posts[i] = served[i][nearest(served[i], middle)];
        }
    }
    return posts;
}

// Picks the fitting, affordable type with the lowest weighted squad count, then the lower price,
// then the earlier place in the list; null when none qualifies.
const VehicleType* TestPlayer::VehicleForNewSquad(const std::vector<const VehicleType*>& offered,
                                                  const std::vector<int>& squadTypes,
                                                  const std::function<bool(const VehicleType&)>& affordable,
                                                  int favoured, bool boat) {
    // Counted in halves: a favoured service's squad weighs one, another's two.
    const auto squadsOf = [&squadTypes, favoured](int type) {
        // Three favoured squads weigh 3 and still win against two of another type at 4; two
        // against one tie at 2, and price decides.
        return std::count(squadTypes.begin(), squadTypes.end(), type) * (type == favoured ? 1 : 2);
    };
    const VehicleType* best = nullptr;
    for (const VehicleType* type : offered) {
        const bool fits = boat ? type && type->IsWaterVehicle() && type->TransportSeats > 0
                               : type && type->Terrain != "air" && !type->IsWaterRoadVehicle() &&
                                     type->MaxSpeed >= kMinNewSquadSpeed;
        if (!fits || !affordable(*type)) continue;
        const auto mine = squadsOf(static_cast<int>(type->Type));
        if (!best || mine < squadsOf(static_cast<int>(best->Type)) ||
            (mine == squadsOf(static_cast<int>(best->Type)) && type->GetPrice() < best->GetPrice()))
            best = type;
    }
    return best;
}
