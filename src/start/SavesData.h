#pragma once
// The save list's view of the saves: one small summary per game file, kept in
// "<name>.info.json" beside it so the list never has to read whole games.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class SavesData {
public:
    class SaveData {
    public:
        static void Describe(engine::ClassBuilder<SaveData>& c);

        // A known save format ("0.1", or "???" when it could not be told) and
        // not the backup copy.
        bool IsValid() const;

        std::string fileName;
        // 100-nanosecond ticks since 0001-01-01 00:00 of the local clock.
        int64_t dateTimestamp = 0;
        std::string country;
        std::string region;
        float lon = 0;
        float lat = 0;
        bool isCampane = false;
        int32_t dutyNumber = 0;
        bool isAutoSave = false;
        bool problemWhenRead = false;
        std::string isoCode;
        std::string cityName;
        bool createNewSave = false;
        std::string saveVersion;
        bool isScenario = false;
        std::string saveName;
        // The content the game was played with; the pandemic content makes
        // the campaign four duties longer.
        bool dlcFacilities = false;
        bool dlcWater = false;
        bool dlcPandemic = false;
        bool dlcLast = false;
        // The game file as it was written: its length and check sum, so the
        // list tells a damaged game file without reading every game whole.
        // 0: not known (a summary of an earlier build).
        int64_t gameFileLength = 0;
        int64_t gameFileCheck = 0;

        // Sets the length and check sum of a game file's text.
        void DescribeGameFile(std::string_view text);
        // Whether the text is the game file this summary describes.
        bool DescribesGameFile(std::string_view text) const;
    };

    static void Describe(engine::ClassBuilder<SavesData>& c);

    std::vector<std::shared_ptr<SaveData>> savesDataList;
};
