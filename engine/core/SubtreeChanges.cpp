#include "engine/core/SubtreeChanges.h"

#include <unordered_map>

#include "engine/core/Transform.h"

namespace engine {
namespace {
struct Watched {
    std::unordered_map<const Transform*, std::uint64_t> counts;
    // One sequence for all, so a count never repeats for a reader that kept
    // an old value of a root watched anew.
    std::uint64_t last = 0;
};
Watched& W() {
    static Watched w;
    return w;
}
}  // namespace

void SubtreeChanges::Watch(const Transform* root) {
    if (root) W().counts.try_emplace(root, ++W().last);
}

void SubtreeChanges::Unwatch(const Transform* root) { W().counts.erase(root); }

std::uint64_t SubtreeChanges::Count(const Transform* root) {
    const auto it = W().counts.find(root);
    return it == W().counts.end() ? 0 : it->second;
}

void SubtreeChanges::Changed(const Transform* at) {
    Watched& w = W();
    if (w.counts.empty()) return;
    for (const Transform* t = at; t; t = t->parent())
        if (const auto it = w.counts.find(t); it != w.counts.end()) it->second = ++w.last;
}

}  // namespace engine
