#pragma once
// The catalogue of everything the player can own or receive: vehicle,
// equipment and gear types, mail types and the squad bundles. Read once at
// start-up from the packaged XML files; mods may replace vehicles by id.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/updates/Singleton.h"
#include "model/catalogue/EquipmentType.h"
#include "model/squads/PredefinedSquad.h"
#include "model/catalogue/VehicleType.h"

class MailType;

class GameContent : public Singleton<GameContent> {
public:
    static constexpr const char* PREDEFINED_SQUADS_FILENAME = "predefinedSquads";
    static constexpr const char* EquipmentIconsFolderPath = "Graphics/Icons/Equipment/";

    // Text of a packaged resource by name; none when there is no such file.
    using ResourceReader = std::function<std::optional<std::string>(const std::string& name)>;
    // The mail types of the mail files (the story modules own the mails).
    using MailLoader = std::function<std::vector<std::shared_ptr<MailType>>()>;
    // The current game's unlocked gear types (player-made ones included).
    using UnlockedGears = std::function<const std::vector<std::shared_ptr<GearType>>*()>;

    GameContent();
    // Reads "<dataDir>/Catalogue/<name>.xml".
    static ResourceReader PackagedReader(std::string dataDir);

    std::vector<std::shared_ptr<EquipmentType>> allTypeEquipent;
    std::vector<std::shared_ptr<VehicleType>> allTypeVehicle;
    std::vector<std::shared_ptr<VehicleType>> allTypeVehicleCanBeUnlockToBuy;
    std::vector<std::shared_ptr<GearType>> allTypeGear;
    std::vector<std::shared_ptr<MailType>> allMailTypes;
    std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>> reinforcements =
        std::make_shared<std::vector<std::shared_ptr<PredefinedSquad>>>();
    std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>> predefinedSquads =
        std::make_shared<std::vector<std::shared_ptr<PredefinedSquad>>>();

    static bool LoadVehiclesBool, LoadVehiclesDLCBool, LoadVehiclesWaterDLCBool;
    static bool LoadEquipmentFromXmlBool, LoadEquipmentFromXmlDLCBool, LoadEquipmentFromXmlDLCBoolPandemic;
    static bool LoadGearsBool, LoadGearsDLCBool, LoadGearsDLCBoolPandemic;

    // Hooks, set by the composition root (and by tests).
    ResourceReader resourceReader;
    MailLoader mailLoader;
    UnlockedGears unlockedGears;
    // The mods' vehicle lists: the text of each mod file.
    std::vector<std::string> modVehicleLists;

    // Raises CatalogueParseError when a packaged file holds a malformed
    // required value; the entries before it stay.
    void LoadAllTypes();
    void LoadVehicles();
    void LoadEquipment();
    void LoadGears();
    void LoadReinforcements();
    void LoadPredefinedSquads();
    void LoadMailTypes();

    // Reading one file's text (exposed for the loaders and tests).
    void ReadVehicles(const std::string& xml);
    void ReadEquipment(const std::string& xml);
    void ReadGears(const std::string& xml);
    // None when the document is no bundle list.
    static std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>> ReadBundles(const std::string& xml);

    const VehicleType* GetVehicleTypeById(const std::string& id) const;
    std::shared_ptr<VehicleType> GetVehicleTypeShared(const std::string& id) const;
    const EquipmentType* GetEquipmentTypeById(const std::string& id) const;
    std::shared_ptr<EquipmentType> GetEquipmentTypeShared(const std::string& id) const;
    std::vector<std::shared_ptr<EquipmentType>> GetEquipmentsBySlot(EquipmentSlotType slot) const;
    const GearType* GetGearTypeById(const std::string& id) const;
    std::shared_ptr<GearType> GetGearTypeShared(const std::string& id) const;
    const PredefinedSquad* GetPredefinedSquadById(const std::string& id) const;
    // None when no mail type has the id.
    std::shared_ptr<MailType> GetMailOfType(const std::string& id) const;

    const std::vector<std::shared_ptr<VehicleType>>& GetAllVehicles() const { return allTypeVehicle; }
    const std::vector<std::shared_ptr<VehicleType>>& GetAllVehiclesCanBeUnlockToBuy() const {
        return allTypeVehicleCanBeUnlockToBuy;
    }
    const std::vector<std::shared_ptr<GearType>>& GetAllGears() const { return allTypeGear; }
    // The bundle lists themselves (shared, not copies).
    const std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>>& GetReinforcements() const {
        return reinforcements;
    }
    const std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>>& GetPredefinedSquads() const {
        return predefinedSquads;
    }
    std::vector<std::string> GetAllGearIds() const;
    float GetMaxDamageGear() const;
    float GetMaxAccuracyGear() const;
    float GetMaxFireRateGear() const;
    float GetMinFireRateGear() const;

    // The icon of a catalogue gear or equipment type (looked up by id); none,
    // with an error, for anything else or an id the catalogue lacks.
    std::shared_ptr<engine::Sprite> GetSprite(const ManagementObject& item) const;
    // An equipment icon by name: the packaged icon, else a picture file
    // "Vehicles/<name>.png" of the data folder; none when neither decodes.
    static std::shared_ptr<engine::Sprite> LoadEquipmentIcon(const std::string& iconName);

    void AddGear(const std::shared_ptr<GearType>& gear);
    void AddGearsDistinct(const std::vector<std::shared_ptr<GearType>>& gears);

    // Empties the catalogue and the loaded flags (tests and restarts).
    void Clear();
    // "Loaded\n\tVehicles:..." with the four counts.
    std::string CountsLine() const;

private:
    void MergeVehicle(std::shared_ptr<VehicleType> type);
    bool ReadOnce(bool& flag, const char* name, void (GameContent::*reader)(const std::string&));
    std::optional<std::string> Resource(const std::string& name) const;
};
