/*
 * Runs the contact pass for one stage on a cached list of people, gathered again only when the
 * subtree's change count moves.
 */
#include "onsite/sideview/OnsiteContacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/SubtreeChanges.h"
#include "onsite/figures/OnsiteUnit.h"

void OnsiteContacts::CustomUpdate() {
    const engine::Transform* stage = transform();
    std::uint64_t count = engine::SubtreeChanges::Count(stage);
    // Zero is taken as not watched yet; clearing seen_ makes a nonzero count force a new
    // gathering.
    if (count == 0) {
        engine::SubtreeChanges::Watch(stage);
        count = engine::SubtreeChanges::Count(stage);
        seen_ = 0;
    }
    if (count != seen_) {
        people_ = gameObject()->GetComponentsInChildren<OnsiteUnit>(true);
        seen_ = count;
    }
    OnsiteUnit::ContactPass(people_);
}

void OnsiteContacts::OnDestroy() { engine::SubtreeChanges::Unwatch(transform()); }
