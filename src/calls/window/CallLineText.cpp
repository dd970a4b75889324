/*
 * Prepares the text of a call line and its answer buttons. Placeholders and time marks share the
 * "[[...]]" form, so a line that still holds "[[ADDRESS]]" cannot be split: the word is read as a
 * mark that is not a number. ReplacePlaceholders therefore has to run before SplitTimeMarks. The
 * functions keep no state between calls.
 */
#include "calls/window/CallLineText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"

namespace {

constexpr int kMaxMarks = 1000;
constexpr std::size_t kMaxTextLength = 100;
constexpr std::size_t kSubstringLastIndex = 70;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Replaces every occurrence of `key` (any case) with `value`.
std::string ReplaceNoCase(const std::string& text, const std::string& key, const std::string& value) {
    // The search runs on lower-cased copies and the cutting on the original; lower-casing byte by
    // byte keeps the length, so positions agree.
    const std::string lower = Lower(text), lowerKey = Lower(key);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = lower.find(lowerKey); at != std::string::npos; at = lower.find(lowerKey, from)) {
        out.append(text, from, at - from);
        out += value;
        // Continues behind the key and does not look into `value`, so an address that contains the
        // key is not expanded again. The key must not be empty, or the search would stand still.
        from = at + key.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

bool ContainsNoCase(const std::string& text, const std::string& key) {
    return Lower(text).find(Lower(key)) != std::string::npos;
}

// A plain decimal number ("1.5", "2", "-0.25"), the whole text.
std::optional<float> ParseSeconds(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Parsing must use up the whole text: "1.5s" stops at the "s" and gives none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

namespace CallLineText {

// Each mark times the text before it. "Hello[[1.5]] there[[2]] bye" with timeToType 4 gives
// "Hello" at 1.5, " there" at 2 and " bye" at 4.
std::optional<std::vector<TimedSegment>> SplitTimeMarks(const std::string& line, float timeToType) {
    std::vector<TimedSegment> segments;
    std::string rest = line;
    for (int count = 0;; ++count) {
        if (count >= kMaxMarks) {
            engine::Log::Error("trying0 parse time fail count more than 1000");
            return segments;
        }
        const std::size_t open = rest.find("[["), close = rest.find("]]");
        // Without a complete pair the rest is plain text, so a lone "[[" is printed. An empty line
        // gives an empty list, not none.
        if (open == std::string::npos || close == std::string::npos) {
            if (!rest.empty()) segments.push_back({rest, timeToType});
            return segments;
        }
        // A "]]" ahead of the first "[[" would make the mark's length below wrap around, as the
        // positions are unsigned.
        if (close < open) {
            engine::Log::Error("trying parse time fail");
            return std::nullopt;
        }
        const std::string after = rest.substr(close + 2);
        if (after.empty()) {
            engine::Log::Error("trying3 parse time fail");
            return std::nullopt;
        }
        const std::string mark = rest.substr(open + 2, close - open - 2);
        if (mark.empty()) {
            engine::Log::Error("trying4 parse time fail t=" + after);
            return std::nullopt;
        }
        const std::optional<float> seconds = ParseSeconds(mark);
        if (!seconds) {
            engine::Log::Error(fmt::format("trying2 parse time fail at value: {0}", mark));
            return std::nullopt;
        }
        segments.push_back({rest.substr(0, open), *seconds});
        rest = after;
    }
}

std::string ReplacePlaceholders(std::string text, const std::string& address, std::optional<float> coastMeters) {
    if (ContainsNoCase(text, "[[ADDRESS]]")) text = ReplaceNoCase(text, "[[ADDRESS]]", address.empty() ? "...." : address);
    // Tested first so that the localised distance is looked up only for lines that use it.
    if (ContainsNoCase(text, "[[COAST_DISTANCE]]"))
        text = ReplaceNoCase(text, "[[COAST_DISTANCE]]", DistanceText(coastMeters));
    return text;
}

std::string DistanceText(std::optional<float> meters) {
    if (!meters) return LEManager::GetFormat("text.descriptions.distanceMeters", "100");
    // The fraction is cut, not rounded: 850.9 shows 850 metres and 2750 shows 2 kilometres.
    const long whole = static_cast<long>(*meters);
    if (*meters > 999) return LEManager::GetFormat("text.descriptions.distanceKm", whole / 1000);
    return LEManager::GetFormat("text.descriptions.distanceMeters", whole);
}

std::string CutButtonLabel(const std::string& label) {
    if (label.size() <= kMaxTextLength) return label;
    // A label of 120 characters with its last separator at 90 keeps 90 characters; with the last
    // one at 40 it keeps 69, since cutting there would lose too much.
    const std::size_t at = label.find_last_of(" ,.\n");
    if (at != std::string::npos && at >= kSubstringLastIndex) return label.substr(0, at) + "[...]";
    return label.substr(0, kSubstringLastIndex - 1) + "[...]";
}

}  // namespace CallLineText
