#pragma once
// Shows an object exactly while a container has no children (a list's
// "nothing here" note): at once, and again whenever the container's children
// change, so no caller has to keep the note in step with its rows.
#include <memory>

namespace engine {
class Widget;
}

class ActivateObjectWhenNoChildren {
public:
    // Watches `container` for as long as it lives.
    static void Attach(engine::Widget& container, std::shared_ptr<engine::Widget> gameObjectToActivate);
};
