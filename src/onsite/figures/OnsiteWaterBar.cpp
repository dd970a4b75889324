/*
 * Scales a gauge's fill to the water fraction its car reports, from the first update after Start
 * until the component is destroyed.
 */
#include "onsite/figures/OnsiteWaterBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "onsite/squads/OnsiteCar.h"

void OnsiteWaterBar::Start() {
    if (!car) car = GetComponent<OnsiteCar>();
    // The car may sit on the parent object instead; with neither, the gauge stays unsubscribed.
    if (!car && transform()->parent()) car = transform()->parent()->gameObject()->GetComponent<OnsiteCar>();
    if (!car) return;
    engine::Handle<engine::Component> self(this);
    subscription_ = car->onWaterUpdate.Subscribe([self](float fraction) {
        if (auto* bar = dynamic_cast<OnsiteWaterBar*>(self.Get())) bar->UpdateWaterBar(fraction);
    });
}

void OnsiteWaterBar::UpdateWaterBar(float fraction) {
    // Cut-off and fill are opposites: a fraction of 0.25 gives a cut-off of 0.75 and a fill height
    // scale of 0.25.
    maskCutoff = 1 - fraction;
    if (mask) {
        engine::Transform* t = mask->transform();
        const engine::Vector3 s = t->localScale();
        t->SetLocalScale({s.x, std::clamp(fraction, 0.0f, 1.0f), s.z});
    }
}
