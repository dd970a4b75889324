#pragma once
// The commands both command sets carry, with the same behaviour in each.
#include <string>

class SharedConsoleCommands {
public:
    // Switches the language to a code of the language list; never fails: a
    // refused or failing switch is only logged.
    void ChangeLangTo(const std::string& lang);
    // Both configurations back to their defaults, both files written.
    void ResetConfig();
    // A free game in a random district from the map web service.
    void LoadRandomDistrict();
    // Logs the summed career-point price of every district of the shown
    // district selection view.
    void ShowTotalCostAllDistrict();
};
