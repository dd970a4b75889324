#include "ui/menu/widgets/ActivateObjectWhenNoChildren.h"

#include "engine/ui/ChildrenWatch.h"
#include "engine/ui/Widget.h"

void ActivateObjectWhenNoChildren::Attach(engine::Widget& container,
                                          std::shared_ptr<engine::Widget> gameObjectToActivate) {
    // The handler goes with the container, so the raw pointer never outlives it.
    engine::Widget* watched = &container;
    std::weak_ptr<engine::Widget> target = gameObjectToActivate;
    auto apply = [watched, target] {
        if (const auto shown = target.lock()) shown->SetActive(watched->childCount() == 0);
    };
    apply();
    engine::WatchChildren(container, apply);
}
