/*
 * Keeps the process-wide tables behind the seams: the live objects, the names whose default ran,
 * and one record per name that outlives its seams. Constructing a seam lists it, destroying it
 * removes it from the live list alone, and installs add to the record found by name, so two seams
 * of one name share a record. Nothing here locks.
 */
#include "engine/core/Seam.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {
// Never destroyed, so a seam going at exit still finds it.
std::vector<const SeamBase*>& Registry() {
    static auto* seams = new std::vector<const SeamBase*>();
    return *seams;
}

std::vector<std::string>& Reached() {
    static auto* names = new std::vector<std::string>();
    return *names;
}

std::map<std::string, SeamBase::Record, std::less<>>& Records() {
    static auto* records = new std::map<std::string, SeamBase::Record, std::less<>>();
    return *records;
}

// A compiled file's name as the source tree has it: an absolute path under the
// tree, or (a compiler cache that rewrites paths) one relative to the build
// folder, "../../src/...".
std::string InTree(std::string_view file) {
    constexpr std::string_view root = CR_SOURCE_DIR "/";
    // The root ends in a slash, so a sibling folder whose name merely begins the same does not
    // match. "../../src/A.cpp" loses "../" twice and gives "src/A.cpp", the same text as the
    // absolute form.
    if (file.starts_with(root)) return std::string(file.substr(root.size()));
    while (file.starts_with("../")) file.remove_prefix(3);
    while (file.starts_with("./")) file.remove_prefix(2);
    return std::string(file);
}
}  // namespace

SeamBase::SeamBase(std::string name, const std::source_location& where) : name_(std::move(name)) {
    Registry().push_back(this);
    Record& record = Records()[name_];
    // A record that operator[] has just made has an empty name, so the first seam of a name sets
    // declaredIn and later ones leave it.
    if (record.name.empty()) {
        record.name = name_;
        record.declaredIn = InTree(where.file_name());
    }
}

// No record is made here, since constructing the original already made one under this name.
SeamBase::SeamBase(const SeamBase& other) : name_(other.name_) { Registry().push_back(this); }

void SeamBase::RecordInstall(const std::source_location& where) const {
    std::vector<std::string>& files = Records()[name_].installedIn;
    std::string file = InTree(where.file_name());
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
}

void SeamBase::RecordOwnBehaviour() const { Records()[name_].ownBehaviour = true; }

std::vector<SeamBase::Record> SeamBase::Catalogue() {
    std::vector<Record> all;
    for (const auto& [name, record] : Records()) {
        all.push_back(record);
        // Sorts the copy, so the result does not depend on the order of installs.
        std::sort(all.back().installedIn.begin(), all.back().installedIn.end());
    }
    return all;
}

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
    if (std::find(reached.begin(), reached.end(), name) == reached.end()) reached.emplace_back(name);
}

const std::vector<std::string>& SeamBase::DefaultsReached() { return Reached(); }
