/*
 * Keeps two process-wide lists: the seams alive now, which constructors join and destructors
 * leave, and the names reported as having fallen back to their default.
 */
#include "foundation/Seam.h"

#include <algorithm>

namespace {
// Never destroyed, so a seam going at exit still finds it.
std::vector<const SeamBase*>& Registry() {
    // Built on the first call, so seams that are globals in other source files can register in any
    // initialisation order.
    static auto* seams = new std::vector<const SeamBase*>();
    return *seams;
}

std::vector<std::string>& Reached() {
    static auto* names = new std::vector<std::string>();
    return *names;
}
}  // namespace

SeamBase::SeamBase(std::string name) : name_(std::move(name)) { Registry().push_back(this); }

SeamBase::~SeamBase() { std::erase(Registry(), this); }

const std::vector<const SeamBase*>& SeamBase::All() { return Registry(); }

std::vector<std::string> SeamBase::NotInstalled() {
    std::vector<std::string> names;
    for (const SeamBase* seam : Registry())
        if (!seam->Installed()) names.push_back(seam->Name());
    return names;
}

void SeamBase::DefaultReached(std::string_view name) {
    std::vector<std::string>& reached = Reached();
    // Keeps each name once, in order of first report.
    if (std::find(reached.begin(), reached.end(), name) == reached.end()) reached.emplace_back(name);
}

const std::vector<std::string>& SeamBase::DefaultsReached() { return Reached(); }
