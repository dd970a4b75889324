#pragma once
// One display line of a skill or bonus: a name and a value out of a maximum.
#include <string>

class Skill {
public:
    static constexpr const char* DEFAULT_FORMAT = "{0:0.00}";

    // The value is capped at the maximum; an empty format keeps the default.
    Skill(const std::string& name, float value, float maxValue, bool useBoldName = false,
          const std::string& format = {});
    // A line that shows only its name.
    Skill(const std::string& name, bool useBoldName);

    std::string name;
    float value = 0;
    float maxValue = 0;
    std::string format = DEFAULT_FORMAT;
    bool displayOnlyName = false;

    // Lowers a value set later back to the maximum.
    void CorrectValue();
};
