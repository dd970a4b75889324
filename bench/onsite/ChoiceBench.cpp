// One member's choice of work over a scene of 30 items (fires, technical
// work, injured and suspects), as the find-work routine runs it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/people/TeamMember.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"

namespace {

// Builds the scene and one Fireman once, before the loop, so the timing covers
// GetMaxPriorityObject alone. The items vector owns the objects while the scene's list holds raw
// pointers to the same objects, so the vector has to live as long as the choice runs.
void BM_MemberChoiceOver30Items(benchmark::State& state) {
    OnsiteLogic::InitMembersSettings();
    IOnsiteItemsScene scene;
    std::vector<std::unique_ptr<OnsiteItemObject>> items;
    const OnsiteItemType kinds[] = {OnsiteItemType::FIRE, OnsiteItemType::TECH, OnsiteItemType::INJURED,
                                    OnsiteItemType::SUSPECT, OnsiteItemType::SEARCH};
    for (int i = 0; i < 30; ++i) {
        std::shared_ptr<OnsiteItemRecord> record;
        // The kinds repeat every five items, six of each in all; item 7 gives 7 % 5 = 2, an
        // INJURED one.
        OnsiteItemType kind = kinds[i % 5];
        if (kind == OnsiteItemType::SUSPECT)
            record = std::make_shared<SuspectRecord>();
        else if (kind == OnsiteItemType::INJURED)
            record = std::make_shared<InjuredRecord>();
        else
            record = std::make_shared<WorkRecord>();
        record->id = "item" + std::to_string(i);
        record->onsiteItemType = kind;
        if (auto suspect = std::dynamic_pointer_cast<SuspectRecord>(record))
            items.push_back(std::make_unique<SuspectObject>(suspect, &scene));
        else
            items.push_back(std::make_unique<OnsiteItemObject>(record, &scene));
        // Lays the items out six to a row by integer division: item 14 lands at x = 2, z = 2, the
        // very point the choice is made from.
        items.back()->position = engine::Vector3(static_cast<float>(i % 6), 0, static_cast<float>(i / 6));
        scene.onsiteItems.push_back(items.back().get());
    }
    TeamMemberObject me;
    me.member = std::make_shared<Fireman>();
    me.member->weapon = "axe";
    for (auto _ : state) {
        OnsiteItemObject* best = Priorities::GetMaxPriorityObject(me.member.get(), &me, engine::Vector3(2, 0, 2),
                                                                  nullptr, &scene.onsiteItems, false);
        benchmark::DoNotOptimize(best);
    }
    // This pointer is static and outlives the function, so it is cleared for whatever runs next in
    // the process.
    MembersSettings::current = nullptr;
}
BENCHMARK(BM_MemberChoiceOver30Items);

}  // namespace
