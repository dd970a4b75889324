/*
 * Gives reflection the names of the save summaries' fields and ties each summary to the exact text
 * of its game file. DescribeGameFile stores the text's length and check sum, and DescribesGameFile
 * later compares both with a text at hand. Both go through CheckOf, so the two sides count alike.
 */
#include "start/SavesData.h"

#include "start/GameSaves.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Crc32.h"

CR_REGISTER(SavesData);
CR_REGISTER(SavesData::SaveData);

void SavesData::SaveData::Describe(engine::ClassBuilder<SaveData>& c) {
    c.field("fileName", &SaveData::fileName);
    c.field("dateTimestamp", &SaveData::dateTimestamp);
    c.field("country", &SaveData::country);
    c.field("region", &SaveData::region);
    c.field("lon", &SaveData::lon);
    c.field("lat", &SaveData::lat);
    c.field("isCampane", &SaveData::isCampane);
    c.field("dutyNumber", &SaveData::dutyNumber);
    c.field("isAutoSave", &SaveData::isAutoSave);
    c.field("problemWhenRead", &SaveData::problemWhenRead);
    c.field("isoCode", &SaveData::isoCode);
    c.field("cityName", &SaveData::cityName);
    c.field("createNewSave", &SaveData::createNewSave);
    c.field("saveVersion", &SaveData::saveVersion);
    c.field("isScenario", &SaveData::isScenario);
    c.field("saveName", &SaveData::saveName);
    c.field("dlcFacilities", &SaveData::dlcFacilities);
    c.field("dlcWater", &SaveData::dlcWater);
    c.field("dlcPandemic", &SaveData::dlcPandemic);
    c.field("dlcLast", &SaveData::dlcLast);
    c.field("gameFileLength", &SaveData::gameFileLength);
    c.field("gameFileCheck", &SaveData::gameFileCheck);
}

void SavesData::Describe(engine::ClassBuilder<SavesData>& c) { c.field("savesDataList", &SavesData::savesDataList); }

// The backup is refused whatever its version; the unknown version marker passes like the current
// one.
bool SavesData::SaveData::IsValid() const {
    return (saveVersion == GameSaves::SAVE_VERSION || saveVersion == GameSaves::SAVE_VERSION_UNKNOW) &&
           fileName != GameSaves::SAVES_Bacup;
}

namespace {
int64_t CheckOf(std::string_view text) {
    return Crc32::CountCrcNoZeros({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
}  // namespace

void SavesData::SaveData::DescribeGameFile(std::string_view text) {
    // The length is in bytes, not characters: a two-byte UTF-8 letter counts 2.
    gameFileLength = static_cast<int64_t>(text.size());
    gameFileCheck = CheckOf(text);
}

bool SavesData::SaveData::DescribesGameFile(std::string_view text) const {
    // A different length answers without running the check sum. A summary whose length is still 0
    // answers false for every non-empty text, which then says nothing about damage.
    return gameFileLength == static_cast<int64_t>(text.size()) && gameFileCheck == CheckOf(text);
}
