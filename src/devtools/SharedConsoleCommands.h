#pragma once
// The commands both command sets carry, with the same behaviour in each.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"

// The two switches of SetOptymalization, by name.
enum class EOptymalization { optymalization1, optymalization2 };
void Describe(engine::EnumBuilder<EOptymalization>& e);

// Decoration objects of the menu room, by name.
enum class EHelpDebugOptymalizeMenuTurnOffObject { klawiatura2, krzeslo03, stolik001, Facet_low_v0, Kobieta_low_v0 };
void Describe(engine::EnumBuilder<EHelpDebugOptymalizeMenuTurnOffObject>& e);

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

    // --- configuration
    // "path = value" on the configuration store, then both documents written.
    // The path is a dotted field path under devConfig or playerConfig and the
    // value a plain number, true/false or a quoted text: typed input assigns
    // one field and runs nothing else.
    void SetConfig(const std::string& path, const std::string& value);
    void CheckDevConfig();
    void ChangePostProces(bool lowPostProcesCutscene);
    void SetOptymalization(EOptymalization optymalization, bool value);
    // The district tags' long texts also show the district ids.
    void ODShowToolTipIdDistrictId();
    // Allocates that many 32-bit numbers and drops them (memory pressure).
    void ODAllocateMemoryOnHeap(int32_t howMuchmemory);

    // Shows or hides the menu room's objects of that name (the two figures:
    // that name followed by a digit from 0 to 8), inactive ones included.
    void DebugOptymalizeMenuTurnOffObject(bool turnOnOff, EHelpDebugOptymalizeMenuTurnOffObject which);

    // --- localisation display: the lookup switches, then a refresh shows them
    void LEManagerToggleShowKey();
    void LEMToggleShowShortKey();
    void LEMSetTranslateRed();
    void LEMNameToYellow(const std::string& key);
    void LEMKeyToYellow(const std::string& name);
    void LEMNameKeyReset();
    void LEMRefresh();
    // The scene's fixed translated labels, coloured by what they show.
    void LEMStaticTranslateGrean();
    void LEMStaticTranslateFindByKey(const std::string& key);
    void LEMTranslateFindByName(const std::string& name);
};
