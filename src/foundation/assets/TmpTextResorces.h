#pragma once
// The index of the packaged data folder (its files and folders, "\"
// separated, relative to the folder) and of the call ids. The build writes it
// into the packaged data as "TmpTextResorces.json" (tools/make_data_index);
// the game only reads it, so code can ask it instead of browsing the folder.
#include <string>
#include <utility>
#include <vector>

class TmpTextResorces {
public:
    std::vector<std::string> fileInStreamingAssets;
    std::vector<std::string> listDirectorysInStreamingAssets;
    std::vector<std::string> allCallsIdsAllCallsIds;
    std::vector<std::string> allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls;
    std::vector<std::pair<std::string, std::string>> listIncidentTypes;
    std::string storyModuleListDataCampane;
    std::string storyModuleListDataFreegame;

    static inline bool wasInit = false;

    // The index, loaded from the packaged resource "TmpTextResorces" on the
    // first call (an empty index, error logged, when it is missing or broken).
    static TmpTextResorces& Get();
    void MyInit() { wasInit = true; }

    // Replaces the loaded index (tests, and a reload after the data changed).
    static void Reset();

    // Reads an index document; false (error logged) when it is not one.
    bool FromJson(const std::string& text);

    bool HelpFileExistsExists(const std::string& path) const;
    bool HelpDirectoryExists(const std::string& path) const;
    std::vector<std::string> HelpGetFiles(const std::string& path) const;

    // `path` relative to the packaged data folder with "\" separators: the
    // folder's full path and the separator after it removed, "/" turned into "\".
    static std::string ToIndexForm(const std::string& path);

};
