#pragma once
// Counts, for a watched object, the changes to what lies below it: objects
// made, moved in, out or among their siblings, destroyed, and components
// added or destroyed. A reader that keeps a list built from a walk of the
// subtree (every person on a stage) walks again only when the count moved.
// Poses and active flags are not counted: a reader filters on them itself.
// Main thread only.
#include <cstdint>

namespace engine {

class Transform;

class SubtreeChanges {
public:
    // Starts counting below `root`; watching it again keeps its count.
    static void Watch(const Transform* root);
    static void Unwatch(const Transform* root);
    // Never 0 while watched, 0 when not; it never comes back to a value it
    // had, even across an unwatch and a new watch at the same address.
    static std::uint64_t Count(const Transform* root);

    // The scene graph reports each change at the object it happened on (the
    // parent that gained or lost a child, the object whose components
    // changed): every watched object from there up to its root counts it.
    static void Changed(const Transform* at);
};

}  // namespace engine
