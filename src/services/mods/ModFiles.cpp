/*
 * Lists what lies directly in a folder, or reads one file whole, judging each path by its own
 * status so that a link counts as neither file nor folder. A listing never goes deeper than one
 * level. Trouble while listing gives a shorter or empty result, whereas a failed read throws, so
 * callers can loop over a folder that may be missing but must catch around a read.
 */
#include "services/mods/ModFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/SafePath.h"

namespace fs = std::filesystem;

namespace {

// Compares from the back, so "Car.XML" matches ".xml". The size test has to come first: std::equal
// walks all of the ending and would run past a shorter name.
bool EndsWithIgnoringCase(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::vector<std::string> List(const std::string& folder, bool folders, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return out;
    std::size_t seen = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Counts entries of every sort, also those skipped below.
        if (++seen > ModFiles::kMaxEntries) break;
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || fs::is_symlink(status)) continue;
        if (folders ? !fs::is_directory(status) : !fs::is_regular_file(status)) continue;
        std::string name = it->path().filename().string();
        if (!engine::IsConfinedName(name, false, "mod file")) continue;
        if (!extension.empty() && !EndsWithIgnoringCase(name, extension)) continue;
        out.push_back(std::move(name));
    }
    // Directory order is unspecified, and callers take the first name as the call id or thumbnail.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

namespace ModFiles {

std::vector<std::string> Files(const std::string& folder, const std::string& extension) {
    return List(folder, false, extension);
}

std::vector<std::string> Folders(const std::string& folder) { return List(folder, true, {}); }

std::string Read(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) throw std::runtime_error("not a file: " + path);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read " + path);
    if (size > maxBytes)
        throw std::runtime_error(fs::path(path).filename().string() + " is larger than " +
                                 std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "a.b.xml" gives "a.b", but ".xml" stays ".xml", as a leading dot starts no extension.
std::string Stem(const std::string& fileName) { return fs::path(fileName).stem().string(); }

}  // namespace ModFiles
