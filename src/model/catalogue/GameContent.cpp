/*
 * Reads the packaged XML catalogues into shared lists of vehicles, equipment, gears and squads,
 * and answers lookups by id. LoadAllTypes drives the load: Resource fetches a text by name, one of
 * the Read functions parses it, and ReadOnce guards the vehicle, equipment and gear files with a
 * flag so that a second load does not append them again. Equipment has to be loaded before gears,
 * because a gear's icon comes from its main item, which is looked up in the equipment list. Clear
 * empties the lists and lowers the flags together, so that a new load can fill them again.
 */
#include "model/catalogue/GameContent.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "model/catalogue/CatalogueParse.h"
#include "model/catalogue/EquipmentCatalogue.h"
#include "model/game/ModelText.h"
#include "model/story/mail/MailType.h"

// One guard per packaged file, raised by ReadOnce and lowered by Clear. They are static, so every
// GameContent object shares them.
bool GameContent::LoadVehiclesBool = false;
bool GameContent::LoadVehiclesDLCBool = false;
bool GameContent::LoadVehiclesWaterDLCBool = false;
bool GameContent::LoadEquipmentFromXmlBool = false;
bool GameContent::LoadEquipmentFromXmlDLCBool = false;
bool GameContent::LoadEquipmentFromXmlDLCBoolPandemic = false;
bool GameContent::LoadGearsBool = false;
bool GameContent::LoadGearsDLCBool = false;
bool GameContent::LoadGearsDLCBoolPandemic = false;

using namespace CatalogueParse;

namespace {
// The node handed back points into doc, so the caller must keep doc alive for as long as it walks
// the tree. A text that does not parse throws with pugixml's own description.
pugi::xml_node Root(pugi::xml_document& doc, const std::string& xml) {
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw CatalogueParseError(std::string("Malformed XML: ") + r.description());
    return doc.document_element();
}

// A missing attribute and an empty one both give an empty string, so callers that must tell them
// apart test n.attribute(name) itself.
std::string Attr(const pugi::xml_node& n, const char* name) { return n.attribute(name).value(); }

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool IsArmyOrCivilian(const VehicleType& t) {
    return t.Type == ManagementObject::ObjectType::ARMY || t.Type == ManagementObject::ObjectType::CIVILIAN;
}

// Builds one vehicle from its element and touches no list, so an entry that throws halfway leaves
// nothing of itself behind. Optional attributes are tested for empty before they are parsed and
// get a default instead.
std::shared_ptr<VehicleType> ReadVehicle(const pugi::xml_node& n) {
    using O = ManagementObject::ObjectType;
    VehicleType::VehicleBuilder b;
    std::string id = Attr(n, "id");
    b.SetId(id)
        .SetIconName("Graphics/Icons/Vehicles/Combined/" + id)
        .SetType(Enum<O>(Attr(n, "type"), "type"))
        .SetName("")
        .SetDescription("");
    // Patrols is true for the exact text YES; a missing attribute or another spelling, such as
    // yes, counts as false.
    b.SetArmour(Float(Attr(n, "armour"), "armour"))
        .SetTeammembersSeats(Int(Attr(n, "teammembersSeats"), "teammembersSeats"))
        .SetTransportSeats(Int(Attr(n, "transportSeats"), "transportSeats"))
        .SetMaxSpeed(Float(Attr(n, "maxSpeed"), "maxSpeed"))
        .SetAcceleration(Float(Attr(n, "acceleration"), "acceleration"))
        .SetOffroadSpeedModif(Float(Attr(n, "offroadSpeedModif"), "offroadSpeedModif"))
        .SetTrafficSpeedModif(Float(Attr(n, "trafficSpeedModif"), "trafficSpeedModif"))
        .SetTerrain(Attr(n, "terrain"))
        .SetVisibility(Float(Attr(n, "visibility"), "visibility"))
        .SetPatrols(Attr(n, "patrols") == "YES");
    b.SetPrice(Int(Attr(n, "price"), "price"));
    // These two may be empty but must be present. Attr would hide the difference, hence the test
    // on the attribute itself.
    if (!n.attribute("bonuses")) throw CatalogueParseError("Missing attribute bonuses");
    if (!n.attribute("immobilizedBy")) throw CatalogueParseError("Missing attribute immobilizedBy");
    b.SetBonus(Attr(n, "bonuses")).SetImmobilizedBy(Attr(n, "immobilizedBy"));
    b.SetUpkeep(Int(Attr(n, "upkeep"), "upkeep"));
    std::string water = Attr(n, "waterCapacity"), spawn = Attr(n, "spawnChance");
    b.SetWaterCapacity(water.empty() ? 0.0f : Float(water, "waterCapacity"))
        .SetSpawnChance(spawn.empty() ? 0.0f : Float(spawn, "spawnChance"))
        .SetAllDrive(Bool(Attr(n, "allDrive"), "allDrive"))
        .SetChaseProficiency(Float(Attr(n, "chaseProficiency"), "chaseProficiency"));
    // Without its own onsiteModel a vehicle uses its id as the model name. A missing unlockOnDuty
    // becomes -1, and deployInto is upper-cased, so "van" is stored as "VAN" and an empty value as
    // "NONE".
    std::string unlock = Attr(n, "unlockOnDuty"), model = Attr(n, "onsiteModel"), deploy = Attr(n, "deployInto");
    b.SetUnlockOnDuty(unlock.empty() ? -1 : Int(unlock, "unlockOnDuty"))
        .SetOnsiteModel(model.empty() ? id : model)
        .SetDeployInto(deploy.empty() ? "NONE" : Upper(deploy));
    return std::make_shared<VehicleType>(b.Build());
}
}  // namespace

// The returned reader owns its copy of dataDir, so it can outlive the caller's string. With
// dataDir "/d", the name "gearTypes" opens "/d/Catalogue/gearTypes.xml"; a file that cannot be
// opened gives nullopt rather than an empty text.
GameContent::ResourceReader GameContent::PackagedReader(std::string dataDir) {
    return [dataDir = std::move(dataDir)](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(dataDir + "/Catalogue/" + name + ".xml", std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
}

GameContent::GameContent() {
    // DataDir is asked at each read, not once at construction, so the catalogue object may be
    // created before the path is settled.
    resourceReader = [](const std::string& name) { return PackagedReader(engine::Paths::DataDir())(name); };
}

std::optional<std::string> GameContent::Resource(const std::string& name) const {
    if (!resourceReader) return std::nullopt;
    return resourceReader(name);
}

// Adds a vehicle or replaces the one with the same id. With A and B loaded, merging a new A gives
// A, B with the new A in front, while an unknown C goes to the end.
void GameContent::MergeVehicle(std::shared_ptr<VehicleType> type) {
    auto same = [&](const auto& t) { return t && t->Id == type->Id; };
    auto it = std::find_if(allTypeVehicle.begin(), allTypeVehicle.end(), same);
    if (it != allTypeVehicle.end())
        *it = type;  // an override keeps the position of the entry it replaces
    else
        allTypeVehicle.push_back(type);
    auto u = std::find_if(allTypeVehicleCanBeUnlockToBuy.begin(), allTypeVehicleCanBeUnlockToBuy.end(), same);
    if (u == allTypeVehicleCanBeUnlockToBuy.end()) {
        // ARMY and CIVILIAN vehicles stay out of the list of vehicles that can be unlocked for
        // purchase.
        if (!IsArmyOrCivilian(*type)) allTypeVehicleCanBeUnlockToBuy.push_back(type);
    } else if (IsArmyOrCivilian(*type)) {
        // An override can change the type of a vehicle; once it is ARMY or CIVILIAN, its id has to
        // leave the purchase list too.
        allTypeVehicleCanBeUnlockToBuy.erase(u);
    }
}

void GameContent::ReadVehicles(const std::string& xml) {
    pugi::xml_document doc;
    for (pugi::xml_node n : Root(doc, xml).children())
        if (n.type() == pugi::node_element) MergeVehicle(ReadVehicle(n));
}

// Appends the entries without looking for a duplicate id; GetEquipmentTypeShared searches from the
// front, so the earlier entry wins. An entry is added only after all its attributes have parsed,
// and a throw keeps the entries before it.
void GameContent::ReadEquipment(const std::string& xml) {
    pugi::xml_document doc;
    for (pugi::xml_node n : Root(doc, xml).children()) {
        // XML comments do not reach this loop, since parse_default drops them, but stray text
        // between the entries does and ends the read.
        if (n.type() != pugi::node_element) throw CatalogueParseError("Equipment entry is not an element");
        EquipmentType::EquipmentBuilder b;
        std::string hat = Attr(n, "hatType"), mask = Attr(n, "maskType"), id = Attr(n, "id");
        b.SpecifyGearHat(hat.empty() ? HatType::NONE : Enum<HatType>(hat, "hatType"))
            .SpecifyGearMask(mask.empty() ? MaskType::none : Enum<MaskType>(mask, "maskType"))
            .SetId(id)
            .SetIconName(id)
            .SetName(ModelText::Get("text.names." + id))
            .SetDescription(ModelText::Get("text.descriptions." + id))
            .SetType(Enum<ManagementObject::ObjectType>(Attr(n, "type"), "type"));
        b.SetBonus(Attr(n, "bonus"))
            .SetPrice(Int(Attr(n, "price"), "price"));
        b.SetDamage(Int(Attr(n, "damage"), "damage"))
            .SetFireRate(Float(Attr(n, "fireRate"), "fireRate"))
            .SetRange(Float(Attr(n, "range"), "range"));
        std::string acc = Attr(n, "accuracy"), unlock = Attr(n, "unlockOnDuty");
        b.SetAccuracy(acc.empty() ? 0.0f : Float(acc, "accuracy"))
            .SetPriority(Int(Attr(n, "priority"), "priority"))
            .SetIsDangers(Bool(Attr(n, "isDangers"), "isDangers"))
            .SetBulletColor(Attr(n, "hexColor"))
            .SetUnlockOnDuty(unlock.empty() ? -1 : Int(unlock, "unlockOnDuty"))
            .SpecifyEquipmentSlot(Enum<EquipmentSlotType>(Attr(n, "equipmentSlotType"), "equipmentSlotType"));
        allTypeEquipent.push_back(std::make_shared<EquipmentType>(b.Build()));
    }
}

void GameContent::ReadGears(const std::string& xml) {
    pugi::xml_document doc;
    for (pugi::xml_node n : Root(doc, xml).children()) {
        if (n.type() != pugi::node_element) throw CatalogueParseError("Gear entry is not an element");
        // The id is taken by position: it must be the first attribute of the element, whatever
        // that attribute is called.
        pugi::xml_attribute idAttr = n.first_attribute();
        if (!idAttr) throw CatalogueParseError("Gear entry without id");
        std::vector<std::shared_ptr<EquipmentInstance>> items;
        // The items are the children of the gear's first child, so the item list has to come
        // before any other child element.
        for (pugi::xml_node item : n.first_child().children())
            if (item.type() == pugi::node_element)
                items.push_back(std::make_shared<EquipmentInstance>(Attr(item, "ofTypeId")));
        if (items.empty()) throw CatalogueParseError("Gear " + std::string(idAttr.value()) + " has no item");
        GearType::GearTypeBuilder b;
        std::string hat = Attr(n, "hatType"), hidden = Attr(n, "hiddenInShop"), unlock = Attr(n, "unlockOnDuty");
        b.SetId(idAttr.value())
            .SetName(ModelText::Get("text.names." + std::string(idAttr.value())))
            .SetDescription(ModelText::Get("text.descriptions." + std::string(idAttr.value())))
            .SetType(Enum<ManagementObject::ObjectType>(Attr(n, "type"), "type"));
        b.SetHatType(hat.empty() ? HatType::NONE : Enum<HatType>(hat, "hatType"))
            .SetHiddenInShop(hidden.empty() ? false : Bool(hidden, "hiddenInShop"))
            .SetUnlockOnDuty(unlock.empty() ? -1 : Int(unlock, "unlockOnDuty"))
            .SetGearEquipment(std::move(items));
        auto g = std::make_shared<GearType>(b.Build());
        // The icon can be chosen only after Build, when the gear has its item list. A main item
        // with id "x" gives "x_shop"; without a main item the icon name stays as the builder left
        // it.
        if (const EquipmentType* main = g->MainItem()) g->IconName = main->Id + "_shop";
        allTypeGear.push_back(std::move(g));
    }
}

// Parses the squad format shared by reinforcements and predefined squads. A different root element
// gives null instead of an exception, and the loaders store that null, which is why users of the
// lists test the pointer first. Absent type, Price and memberType attributes keep the defaults of
// their structs.
std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>> GameContent::ReadBundles(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_node root = Root(doc, xml);
    if (std::string_view(root.name()) != "ArrayOfPredefinedSquad") return nullptr;
    auto out = std::make_shared<std::vector<std::shared_ptr<PredefinedSquad>>>();
    for (pugi::xml_node n : root.children("PredefinedSquad")) {
        auto s = std::make_shared<PredefinedSquad>();
        s->id = Attr(n, "id");
        std::string type = Attr(n, "type"), price = Attr(n, "Price");
        if (!type.empty()) s->type = Enum<ManagementObject::ObjectType>(type, "type");
        s->vehicleType = Attr(n, "vehicleType");
        if (!price.empty()) s->Price = Int(price, "Price");
        for (pugi::xml_node m : n.children("member")) {
            PredefinedSquadMember member;
            member.gearType = Attr(m, "gearType");
            std::string kind = Attr(m, "memberType");
            if (!kind.empty()) member.memberType = Enum<MemberType>(kind, "memberType");
            s->members.push_back(std::move(member));
        }
        out->push_back(std::move(s));
    }
    return out;
}

// The result tells whether a read was attempted, not whether it succeeded: a missing file is
// logged and still gives true.
bool GameContent::ReadOnce(bool& flag, const char* name, void (GameContent::*reader)(const std::string&)) {
    if (flag) return false;
    // Raised before the read, so a file that is missing or throws halfway is not tried again until
    // Clear. Reading it again would append the equipment or gears that had already been added.
    flag = true;
    if (auto text = Resource(name)) (this->*reader)(*text);
    else engine::Log::Error(std::string("Missing catalogue file ") + name);
    return true;
}

void GameContent::LoadVehicles() {
    ReadOnce(LoadVehiclesBool, "vehicleTypes", &GameContent::ReadVehicles);
    ReadOnce(LoadVehiclesDLCBool, "facilitiesVehicles", &GameContent::ReadVehicles);
    ReadOnce(LoadVehiclesWaterDLCBool, "waterVehicles", &GameContent::ReadVehicles);
    // Mod lists come last so that they can override packaged vehicles by id. No flag guards them,
    // so each call reads them again, and MergeVehicle then replaces entries instead of doubling
    // them. A list that throws is logged and the next one still runs; its vehicles merged before
    // the error stay.
    for (const std::string& list : modVehicleLists) {
        try {
            ReadVehicles(list);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Error trying to load vehicles from the mods: ") + e.what());
        }
    }
}

void GameContent::LoadEquipment() {
    ReadOnce(LoadEquipmentFromXmlBool, "equipmentTypes", &GameContent::ReadEquipment);
    ReadOnce(LoadEquipmentFromXmlDLCBool, "facilitiesEquipment", &GameContent::ReadEquipment);
    ReadOnce(LoadEquipmentFromXmlDLCBoolPandemic, "pandemicEquipment", &GameContent::ReadEquipment);
}

void GameContent::LoadGears() {
    ReadOnce(LoadGearsBool, "gearTypes", &GameContent::ReadGears);
    ReadOnce(LoadGearsDLCBool, "facilitiesGears", &GameContent::ReadGears);
    ReadOnce(LoadGearsDLCBoolPandemic, "pandemicGears", &GameContent::ReadGears);
}

void GameContent::LoadReinforcements() {
    // The content itself is the guard here, not a flag: while the list is null or empty, each call
    // tries again. A missing resource leaves the pointer unchanged.
    if (reinforcements && !reinforcements->empty()) return;
    if (auto text = Resource("reinforcementsSquads")) reinforcements = ReadBundles(*text);
}

void GameContent::LoadPredefinedSquads() {
    if (predefinedSquads && !predefinedSquads->empty()) return;
    if (auto text = Resource(PREDEFINED_SQUADS_FILENAME)) predefinedSquads = ReadBundles(*text);
}

std::shared_ptr<MailType> GameContent::GetMailOfType(const std::string& id) const {
    for (const auto& type : allMailTypes)
        if (type && type->id == id) return type;
    return nullptr;
}

void GameContent::LoadMailTypes() {
    // The loader is called only while the list is empty, so a loader that yields nothing is asked
    // again on the next call.
    if (!allMailTypes.empty() || !mailLoader) return;
    allMailTypes = mailLoader();
}

std::string GameContent::CountsLine() const {
    return "Loaded\n\tVehicles:" + std::to_string(allTypeVehicle.size()) +
           "\n\tEquipment:" + std::to_string(allTypeEquipent.size()) +
           "\n\tGear:" + std::to_string(allTypeGear.size()) + "\n\tMail:" + std::to_string(allMailTypes.size());
}

// Can be called repeatedly, as the steps skip what is already loaded, apart from the mod lists. A
// parse error in a packaged file is not caught here and ends the load before the later steps.
void GameContent::LoadAllTypes() {
    LoadVehicles();
    LoadEquipment();
    LoadGears();
    if (allMailTypes.empty()) LoadMailTypes();
    if (!reinforcements || reinforcements->empty()) LoadReinforcements();
    if (!predefinedSquads || predefinedSquads->empty()) LoadPredefinedSquads();
    engine::Log::Info(CountsLine());
}

// A miss is silent here, unlike the equipment and gear lookups, which log an error.
std::shared_ptr<VehicleType> GameContent::GetVehicleTypeShared(const std::string& id) const {
    for (const auto& t : allTypeVehicle)
        if (t->Id == id) return t;
    return nullptr;
}

// The temporary shared_ptr ends with the call, so the raw pointer is good only while the list or
// another owner holds the type. Clear and an override of the same id both drop the list's hold;
// callers that keep a type should take the shared version.
const VehicleType* GameContent::GetVehicleTypeById(const std::string& id) const {
    return GetVehicleTypeShared(id).get();
}

std::shared_ptr<EquipmentType> GameContent::GetEquipmentTypeShared(const std::string& id) const {
    for (const auto& t : allTypeEquipent)
        if (t->Id == id) return t;
    engine::Log::Error("No equipment with id = '" + id + "'");
    return nullptr;
}

const EquipmentType* GameContent::GetEquipmentTypeById(const std::string& id) const {
    return GetEquipmentTypeShared(id).get();
}

std::vector<std::shared_ptr<EquipmentType>> GameContent::GetEquipmentsBySlot(EquipmentSlotType slot) const {
    std::vector<std::shared_ptr<EquipmentType>> out;
    for (const auto& t : allTypeEquipent)
        if (t->EquipmentSlotType == slot) out.push_back(t);
    return out;
}

// Catalogue gears need an exact id and are searched first; the unlocked gears from the callback
// then match without regard to case. An unlocked "Guard_A" is found by "guard_a", while a
// catalogue gear of that spelling is not. Both the callback and the list it gives may be null.
std::shared_ptr<GearType> GameContent::GetGearTypeShared(const std::string& id) const {
    for (const auto& g : allTypeGear)
        if (g->Id == id) return g;
    if (unlockedGears)
        if (const auto* unlocked = unlockedGears())
            for (const auto& g : *unlocked)
                if (g && g->Id.size() == id.size() && strcasecmp(g->Id.c_str(), id.c_str()) == 0) return g;
    engine::Log::Error("No gear with id = " + id);
    return nullptr;
}

const GearType* GameContent::GetGearTypeById(const std::string& id) const { return GetGearTypeShared(id).get(); }

const PredefinedSquad* GameContent::GetPredefinedSquadById(const std::string& id) const {
    if (predefinedSquads)
        for (const auto& s : *predefinedSquads)
            if (s->id == id) return s.get();
    engine::Log::Error("No predefined squad with id = " + id);
    return nullptr;
}

std::vector<std::string> GameContent::GetAllGearIds() const {
    std::vector<std::string> ids;
    for (const auto& g : allTypeGear) ids.push_back(g->Id);
    return ids;
}

// Starts from 0, so an empty catalogue gives 0.
float GameContent::GetMaxDamageGear() const {
    float m = 0;
    for (const auto& g : allTypeGear) m = std::max(m, g->GetDamage());
    return m;
}

float GameContent::GetMaxAccuracyGear() const {
    float m = 0;
    for (const auto& g : allTypeGear) m = std::max(m, g->GetAccuracy());
    return m;
}

float GameContent::GetMaxFireRateGear() const {
    float m = 0;
    for (const auto& g : allTypeGear) m = std::max(m, g->GetMaxFireRate());
    return m;
}

float GameContent::GetMinFireRateGear() const {
    float m = 1000;
    for (const auto& g : allTypeGear) {
        float r = g->GetMinFireRate();
        m = std::min(m, r == 0 ? 1000.0f : r);
    }
    return m;
}

// The gear already in the list wins: one that EqualsObject matches is dropped, not replaced. Null
// is ignored.
void GameContent::AddGear(const std::shared_ptr<GearType>& gear) {
    if (!gear) return;
    for (const auto& g : allTypeGear)
        if (g->EqualsObject(gear.get())) return;
    allTypeGear.push_back(gear);
}

void GameContent::AddGearsDistinct(const std::vector<std::shared_ptr<GearType>>& gears) {
    for (const auto& g : gears) AddGear(g);
}

void GameContent::Clear() {
    allTypeEquipent.clear();
    allTypeVehicle.clear();
    allTypeVehicleCanBeUnlockToBuy.clear();
    allTypeGear.clear();
    allMailTypes.clear();
    // A new vector is made instead of emptying the old one, so code that still shares the previous
    // list keeps its contents.
    reinforcements = std::make_shared<std::vector<std::shared_ptr<PredefinedSquad>>>();
    predefinedSquads = std::make_shared<std::vector<std::shared_ptr<PredefinedSquad>>>();
    // The mod lists go as well, so they have to be registered again before the next load if they
    // are to take part in it.
    modVehicleLists.clear();
    // The flags must fall together with the lists; otherwise ReadOnce would skip the files and the
    // lists would stay empty.
    LoadVehiclesBool = LoadVehiclesDLCBool = LoadVehiclesWaterDLCBool = false;
    LoadEquipmentFromXmlBool = LoadEquipmentFromXmlDLCBool = LoadEquipmentFromXmlDLCBoolPandemic = false;
    LoadGearsBool = LoadGearsDLCBool = LoadGearsDLCBoolPandemic = false;
}

// The equipment records' lookups are answered by the loaded catalogue.
std::shared_ptr<EquipmentType> EquipmentCatalogue::EquipmentTypeById(const std::string& id) {
    // Goes to the shared instance, so equipment and gear records resolve their ids against that
    // catalogue even while another GameContent object is being filled.
    return GameContent::instance().GetEquipmentTypeShared(id);
}

std::shared_ptr<GearType> EquipmentCatalogue::GearTypeById(const std::string& id) {
    return GameContent::instance().GetGearTypeShared(id);
}

float EquipmentCatalogue::MaxDamageGear() { return GameContent::instance().GetMaxDamageGear(); }

float EquipmentCatalogue::MinFireRateGear() { return GameContent::instance().GetMinFireRateGear(); }
