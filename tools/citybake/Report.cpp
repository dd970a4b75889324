/*
 * Counts warnings by kind and prints just the first few of each to the stream, if there is one.
 */
#include "tools/citybake/Report.h"

namespace citybake {

void Report::Skip(const std::string& kind, const std::string& message) {
    const int64_t n = ++counts[kind];
    // Counting comes first, so a report without a stream still has its totals.
    if (!out) return;
    if (n <= printedPerKind) *out << "warning: " << kind << ": " << message << " (skipped)\n";
    else if (n == printedPerKind + 1) *out << "warning: " << kind << ": further ones are only counted\n";
}

int64_t Report::Count(const std::string& kind) const {
    auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
}

int64_t Report::Total() const {
    int64_t total = 0;
    for (const auto& [kind, n] : counts) total += n;
    return total;
}

}  // namespace citybake
