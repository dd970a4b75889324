#pragma once
// The text side of printing a call line: the time marks that tie parts of a
// line to moments of its voice clip, the print-time placeholders, the coast
// distance and the answer-button label.
#include <optional>
#include <string>
#include <vector>

struct TimedSegment {
    std::string text;
    float time = 0;  // seconds from the start of the voice by which the text has been said
};

namespace CallLineText {

// Splits a laid-out line on its "[[seconds]]" marks; the text after the last
// mark gets `timeToType`. None (the failure logged) when a mark is empty, not
// a number, or the line ends on a mark: the line is then typed whole. Numbers
// are read with a decimal point whatever the process locale.
std::optional<std::vector<TimedSegment>> SplitTimeMarks(const std::string& line, float timeToType);

// "[[ADDRESS]]" (any case) becomes the address, or "...." when it is empty;
// "[[COAST_DISTANCE]]" the localised distance.
std::string ReplacePlaceholders(std::string text, const std::string& address, std::optional<float> coastMeters);

// Above 999 m whole kilometres ("text.descriptions.distanceKm"), else metres
// ("text.descriptions.distanceMeters"); "100" metres when unknown.
std::string DistanceText(std::optional<float> meters);

// Labels longer than 100 characters are cut just before the last blank,
// comma, full stop or line break from position 70 on (else after 69), and
// end in "[...]".
std::string CutButtonLabel(const std::string& label);

}  // namespace CallLineText
