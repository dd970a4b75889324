/*
 * Turns the build manifest into the version texts. VERSION and SHORT_VERSION each load the
 * manifest on first use and cache their text separately; DatePart checks the build start time
 * strictly and shortens it for VERSION. A missing or unreadable manifest gives empty texts, which
 * LabelText replaces with the package version. SetResourcePath affects later loads, but texts
 * already cached stay until Reset.
 */
#include "foundation/assets/BuildVersion.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"

namespace {
std::string& ResourcePath() {
    static std::string path;
    return path;
}

// No value means not made yet; an empty string means made without a manifest. The two must stay
// distinct, or a missing manifest would be looked for on every call.
std::optional<std::string>& CachedVersion() {
    static std::optional<std::string> v;
    return v;
}
std::optional<std::string>& CachedShortVersion() {
    static std::optional<std::string> v;
    return v;
}

// Reads digits from `at` and leaves `at` behind the last one taken, even on failure. It stops at
// maxDigits, so further digits are left for the caller's next check. Callers ask for at most nine
// digits, which fit an int.
bool ReadNumber(std::string_view s, std::size_t& at, std::size_t minDigits, std::size_t maxDigits, int& out) {
    std::size_t start = at;
    while (at < s.size() && at - start < maxDigits && s[at] >= '0' && s[at] <= '9') ++at;
    if (at - start < minDigits) return false;
    std::from_chars(s.data() + start, s.data() + at, out);
    return true;
}

bool ValidDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table below.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    // 2000 and 2024 are leap years, 2100 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The time after the date: "hh:mm[:ss[.fff]]" with an optional zone or AM/PM;
// an empty rest is a date alone.
bool ValidTimeRest(std::string_view s) {
    if (s.empty()) return true;
    std::size_t at = 0;
    if (s[at] != 'T' && s[at] != ' ') return false;
    ++at;
    int h = 0, mi = 0, sec = 0;
    // The steps run left to right and stop at the first failure; `s[at++]` both tests the colon
    // and moves past it, after the bounds check.
    if (!ReadNumber(s, at, 1, 2, h) || at >= s.size() || s[at++] != ':' || !ReadNumber(s, at, 2, 2, mi)) return false;
    if (at < s.size() && s[at] == ':') {
        ++at;
        if (!ReadNumber(s, at, 2, 2, sec)) return false;
        if (at < s.size() && s[at] == '.') {
            int frac = 0;
            ++at;
            if (!ReadNumber(s, at, 1, 9, frac)) return false;
        }
    }
    if (h > 23 || mi > 59 || sec > 59) return false;
    std::string_view rest = s.substr(at);
    if (rest.size() > 0 && rest[0] == ' ') rest.remove_prefix(1);
    if (rest.empty() || rest == "Z" || rest == "AM" || rest == "PM") return true;
    // An offset such as "+02:00": six characters with the colon at index 3.
    if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') return true;
    return false;
}
}  // namespace

void CloudBuildManifest::Describe(engine::ClassBuilder<CloudBuildManifest>& c) {
    c.field("buildNumber", &CloudBuildManifest::buildNumber);
    c.field("buildStartTime", &CloudBuildManifest::buildStartTime);
    c.field("scmCommitId", &CloudBuildManifest::scmCommitId);
}

void CloudBuildManifest::SetResourcePath(std::string path) { ResourcePath() = std::move(path); }

std::shared_ptr<CloudBuildManifest> CloudBuildManifest::Load() {
    std::string path = ResourcePath().empty() ? engine::Paths::DataDir() + "/" + kResourceName : ResourcePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    // A parse failure is logged and becomes null, so callers treat it like a missing manifest.
    try {
        return Serializer::ParseJsonFast<CloudBuildManifest>(text.str());
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot read the build manifest " + path);
        engine::Log::Exception(e);
        return nullptr;
    }
}

// `out` is written only on success, and surrounding spaces are ignored.
bool VersionCloudBuild::DatePart(const std::string& buildStartTime, std::string& out) {
    std::string_view s = buildStartTime;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::size_t at = 0;
    int y = 0, m = 0, d = 0;
    bool ok;
    // A first dash at index 4 selects year-first order; anything else is read as month/day/year,
    // so 3/5/2021 is 5 March.
    if (s.size() >= 4 && s.find('-') == 4) {  // 2021-03-05[T10:20:30Z]
        ok = ReadNumber(s, at, 4, 4, y) && at < s.size() && s[at++] == '-' && ReadNumber(s, at, 1, 2, m) &&
             at < s.size() && s[at++] == '-' && ReadNumber(s, at, 1, 2, d);
    } else {  // 3/5/2021[ 10:20:30 AM]
        ok = ReadNumber(s, at, 1, 2, m) && at < s.size() && s[at++] == '/' && ReadNumber(s, at, 1, 2, d) &&
             at < s.size() && s[at++] == '/' && ReadNumber(s, at, 4, 4, y);
    }
    // Whatever follows the date must be a valid time, so trailing text rejects the whole input.
    if (!ok || !ValidDate(y, m, d) || !ValidTimeRest(s.substr(at))) return false;
    // Both 2021-03-05 and 3/5/2021 give "210305".
    out = fmt::format("{:02}{:02}{:02}", y % 100, m, d);
    return true;
}

const std::string& VersionCloudBuild::VERSION() {
    std::optional<std::string>& v = CachedVersion();
    if (v) return *v;
    auto manifest = CloudBuildManifest::Load();
    // The empty text is cached too, so the file is not tried again until Reset.
    if (!manifest) return *(v = std::string());
    engine::Log::Info(fmt::format("Running game version with build id {0} ({1})", manifest->buildNumber,
                                  manifest->scmCommitId));
    std::string date;
    if (!DatePart(manifest->buildStartTime, date)) {
        engine::Log::Warning(fmt::format("Cannot parse build date: '{0}'", manifest->buildStartTime));
        engine::Log::Error("The text '" + manifest->buildStartTime + "' is not a valid date and time.");
        // A bad date does not cost the build number: build 123 still gives "v0.000000.123a-cb".
        date = "000000";
    }
    return *(v = fmt::format("v0.{0}.{1}{2}-cb", date, manifest->buildNumber, platformId));
}

const std::string& VersionCloudBuild::SHORT_VERSION() {
    std::optional<std::string>& v = CachedShortVersion();
    if (v) return *v;
    auto manifest = CloudBuildManifest::Load();
    if (!manifest) return *(v = std::string());
    v = fmt::format("1.{0}", manifest->buildNumber);
    engine::Log::Info(fmt::format("Running game version with build short id {0}", manifest->buildNumber));
    return *v;
}

// Destroys the cached strings, so references returned earlier by VERSION or SHORT_VERSION must not
// be used afterwards.
void VersionCloudBuild::Reset() {
    CachedVersion().reset();
    CachedShortVersion().reset();
}

std::string VersionSetter::LabelText(const std::string& packageVersion) {
    const std::string& v = VersionCloudBuild::VERSION();
    return (v.empty() ? packageVersion : v) + "and";
}
