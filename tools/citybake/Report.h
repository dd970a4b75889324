#pragma once
// Warnings of one run, counted by kind for the summary. The first few of each
// kind are printed whole; the rest only counted.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace citybake {

class Report {
public:
    explicit Report(std::ostream* out = nullptr, int printedPerKind = 5) : out(out), printedPerKind(printedPerKind) {}

    void Skip(const std::string& kind, const std::string& message);
    int64_t Count(const std::string& kind) const;
    int64_t Total() const;
    const std::map<std::string, int64_t>& Counts() const { return counts; }

private:
    std::ostream* out;
    int printedPerKind;
    std::map<std::string, int64_t> counts;
};

}  // namespace citybake
