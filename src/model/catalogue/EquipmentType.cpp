/*
 * Builds equipment and gear types from catalogue values and works out what a gear offers. A gear
 * lists equipment instances; an instance stores a type id and fetches the type from
 * EquipmentCatalogue when first asked. The gear's sums, maxima and price walk that list through
 * ForEachItem, which passes on only items whose type is found. Equipment therefore has to be in
 * the catalogue before a gear is built, because the price is added up then. GetBonuses turns one
 * item's figures into display lines, and Compare orders gears by price or by one summed bonus.
 */
#include "model/catalogue/EquipmentType.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/CatalogueParse.h"
#include "model/catalogue/EquipmentCatalogue.h"
#include "model/game/ModelText.h"

CR_REGISTER(EquipmentType);
CR_REGISTER(EquipmentInstance);
CR_REGISTER(GearType);
CR_REGISTER(GearInstance);
CR_REGISTER(EquipmentSlotType);
CR_REGISTER(EquipmentBonus);

void Describe(engine::EnumBuilder<EquipmentSlotType>& e) {
    using S = EquipmentSlotType;
    e.value("HEAD", S::HEAD).value("CHEST", S::CHEST).value("WEAPON_RANGE", S::WEAPON_RANGE);
    e.value("WEAPON_MALE", S::WEAPON_MALE).value("TOOL", S::TOOL).value("NONE", S::NONE);
}

void Describe(engine::EnumBuilder<EquipmentBonus>& e) {
    // The position is the registered number, so names[5], "INJURED_HEAVY", stands for value 5. The
    // order has to follow the enum.
    static const char* names[] = {"NONE", "CRIMINAL", "HANDCUFFS", "STUN", "INJURED", "INJURED_HEAVY",
                                  "BOMB", "FIRE", "TECH", "SEARCH", "ARMOR", "ARMOR_LIGHT", "ARMOR_BOMB",
                                  "ARMOR_FIRE", "ARMOR_CHEM", "DYING", "RELOAD_RATE", "ARMOR_SICKNESS"};
    for (int i = 0; i < 18; ++i) e.value(names[i], static_cast<EquipmentBonus>(i));
}

void EquipmentType::Describe(engine::ClassBuilder<EquipmentType>& c) {
    c.base<ManagementObject>();
    c.field("EquipmentSlotType", &EquipmentType::EquipmentSlotType);
    c.field("HatType", &EquipmentType::HatType);
    c.field("MaskType", &EquipmentType::MaskType);
    c.field("Damage", &EquipmentType::Damage);
    c.field("FireRate", &EquipmentType::FireRate);
    c.field("Range", &EquipmentType::Range);
    c.field("Accuracy", &EquipmentType::Accuracy);
    c.field("Priority", &EquipmentType::Priority);
    c.field("IsDangers", &EquipmentType::IsDangers);
    c.field("HexColor", &EquipmentType::HexColor);
    c.field("UnlockOnDuty", &EquipmentType::UnlockOnDuty);
}

// Just the id is described; the type pointer is looked up again from it.
void EquipmentInstance::Describe(engine::ClassBuilder<EquipmentInstance>& c) {
    c.field("ofTypeId", &EquipmentInstance::ofTypeId);
}

void GearType::Describe(engine::ClassBuilder<GearType>& c) {
    c.base<ManagementObject>();
    c.field("HatType", &GearType::HatType);
    c.field("MaskType", &GearType::MaskType);
    c.field("EquipmentList", &GearType::EquipmentList);
    c.field("HiddenInShop", &GearType::HiddenInShop);
    c.field("IsCustomGear", &GearType::IsCustomGear);
    c.field("UnlockOnDuty", &GearType::UnlockOnDuty);
}

void GearInstance::Describe(engine::ClassBuilder<GearInstance>& c) { c.field("ofTypeId", &GearInstance::ofTypeId); }

std::shared_ptr<EquipmentInstance> EquipmentType::MakeInstance() const {
    return std::make_shared<EquipmentInstance>(Id);
}

float EquipmentType::GetBonus(EquipmentBonus b) const {
    auto it = bonuses.find(b);
    return it == bonuses.end() ? 0.0f : it->second;
}

// Replaces all earlier bonuses with those in a text such as "CRIMINAL=2,STUN=3". The map holds the
// values, and bonusOrder remembers the sequence of the text for display.
EquipmentType::EquipmentBuilder& EquipmentType::EquipmentBuilder::SetBonus(const std::string& text) {
    bonuses.clear();
    bonusOrder.clear();
    // This looks for "NONE" anywhere in the text, so "CRIMINAL=2,NONE=1" also ends with no
    // bonuses.
    if (text.find("NONE") != std::string::npos) return *this;
    for (const CatalogueParse::Pair& p : CatalogueParse::Pairs(text)) {
        // Declared outside the try block so that the handler can log it.
        std::string value = p.value.value_or("");
        // The try is inside the loop, so a bad pair costs only itself: "CRIMINAL=2,FOO=1,STUN=3"
        // logs FOO and keeps the other two.
        try {
            auto bonus = CatalogueParse::TryEnum<EquipmentBonus>(p.name);
            if (!bonus) throw CatalogueParseError("Requested value '" + p.name + "' was not found.");
            if (!p.value) throw CatalogueParseError("Index was outside the bounds of the array.");
            float v = CatalogueParse::Float(value, "bonus");
            // A repeated bonus takes the last value but keeps its first place:
            // "STUN=1,BOMB=2,STUN=3" gives STUN 3, then BOMB 2.
            if (bonuses.emplace(*bonus, v).second)
                bonusOrder.push_back(*bonus);
            else
                bonuses[*bonus] = v;
        } catch (const CatalogueParseError& e) {
            engine::Log::Error("try catch EqupmentBonus enum parse fail");
            engine::Log::Error("bonusAndValue[0]=" + p.name);
            engine::Log::Error("bonusAndValue[1]=" + value);
            engine::Log::Exception(e);
        }
    }
    return *this;
}

// The bonuses are copied, not moved, so the builder still has them after the call.
EquipmentType EquipmentType::EquipmentBuilder::Build() {
    EquipmentType t;
    CopyBase(t);
    t.EquipmentSlotType = equipmentSlotType;
    t.HatType = hatType;
    t.MaskType = maskType;
    t.Damage = damage;
    t.FireRate = fireRate;
    t.Range = range;
    t.Accuracy = accuracy;
    t.Priority = priority;
    t.IsDangers = isDangers;
    t.HexColor = hexColor;
    t.UnlockOnDuty = unlockOnDuty;
    t.bonuses = bonuses;
    t.bonusOrder = bonusOrder;
    return t;
}

// A found type is kept for later calls. A failed lookup is not remembered, so an id asked for
// before the catalogue was loaded can still resolve later. The caller gets a borrowed pointer, or
// null for an unknown id.
const EquipmentType* EquipmentInstance::EquipmentType() const {
    if (!equipmentType) equipmentType = EquipmentCatalogue::EquipmentTypeById(ofTypeId);
    return equipmentType.get();
}

std::shared_ptr<GearInstance> GearType::MakeInstance() const { return std::make_shared<GearInstance>(*this); }

namespace {
template <class F>
void ForEachItem(const GearType& g, F f) {
    // EquipmentList itself must not be null, as it is dereferenced unchecked; null items and items
    // of unknown type are skipped.
    for (const auto& item : *g.EquipmentList)
        if (item)
            if (const EquipmentType* t = item->EquipmentType()) f(*t);
}
}  // namespace

// Two items with 0.25 and 0.5 give 0.75 for ARMOR but 0.5 for ARMOR_SICKNESS.
float GearType::SumBonus(EquipmentBonus b) const {
    float out = 0;
    // Sickness protection does not stack: the best item counts.
    ForEachItem(*this, [&](const EquipmentType& t) {
        if (b == EquipmentBonus::ARMOR_SICKNESS)
            out = std::max(out, t.GetBonus(b));
        else
            out += t.GetBonus(b);
    });
    return out;
}

bool GearType::ContainsGun() const {
    bool gun = false;
    ForEachItem(*this, [&](const EquipmentType& t) { gun = gun || t.IsDangers; });
    return gun;
}

// The strongest single item decides, not the sum; a gear without items gives 0.
float GearType::GetDamage() const {
    int d = 0;
    ForEachItem(*this, [&](const EquipmentType& t) { d = std::max(d, t.Damage); });
    return static_cast<float>(d);
}

// Accuracy counts only on items marked IsDangers, so a tool with an accuracy figure does not raise
// the result.
float GearType::GetAccuracy() const {
    float a = 0;
    ForEachItem(*this, [&](const EquipmentType& t) { a = std::max(a, t.IsDangers ? t.Accuracy : 0.0f); });
    return a;
}

float GearType::GetMaxFireRate() const {
    float r = 0;
    ForEachItem(*this, [&](const EquipmentType& t) { r = std::max(r, t.FireRate); });
    return r;
}

float GearType::GetMinFireRate() const {
    // Starting from the largest float lets the first item set the minimum. The flag keeps that
    // start value from being returned for a gear without items, which gives 0.
    float r = std::numeric_limits<float>::max();
    bool any = false;
    ForEachItem(*this, [&](const EquipmentType& t) {
        r = std::min(r, t.FireRate);
        any = true;
    });
    return any ? r : 0.0f;
}

const EquipmentType* GearType::MainItem() const {
    const EquipmentType* best = nullptr;
    ForEachItem(*this, [&](const EquipmentType& t) {
        // The strict comparison keeps the earlier item when priorities are equal. The pointer
        // refers to the item's own type object, not to a copy, so it outlives the walk.
        if (!best || t.Priority > best->Priority) best = &t;
    });
    return best;
}

int GearType::ItemsPrice() const {
    int sum = 0;
    ForEachItem(*this, [&](const EquipmentType& t) { sum += t.Price; });
    return sum;
}

// A gear of another Type is refused before anything changes. Id is not copied, so this gear keeps
// its identity while taking over the other's contents.
bool GearType::TryCopyValues(const GearType& other) {
    if (Type != other.Type) return false;
    HiddenInShop = other.HiddenInShop;
    Price = other.Price;
    IconName = other.IconName;
    icon = other.Icon();
    EquipmentList = other.EquipmentList;
    Name = other.Name;
    Description = other.Description;
    IsCustomGear = other.IsCustomGear;
    HatType = other.HatType;
    MaskType = other.MaskType;
    UnlockOnDuty = other.UnlockOnDuty;
    return true;
}

GearType GearType::GearTypeBuilder::Build() {
    GearType g;
    CopyBase(g);
    g.HatType = hatType;
    g.MaskType = maskType;
    *g.EquipmentList = equipmentList;
    g.HiddenInShop = hiddenInShop;
    g.IsCustomGear = isCustomGear;
    g.UnlockOnDuty = unlockOnDuty;
    // Has to follow the filling of EquipmentList, and replaces any price set before: items at 100
    // and 250 make 350. An item whose type is not found adds nothing.
    g.Price = g.ItemsPrice();
    return g;
}

// An unknown id is not kept: the instance is left without a type, and its later queries treat it
// as a gear that offers nothing.
GearInstance::GearInstance(const std::string& id) {
    if (auto g = EquipmentCatalogue::GearTypeById(id)) {
        ofTypeId = g->Id;
        gearType = g;
    }
}

// Uses the type set by the constructor if there is one, otherwise looks it up by ofTypeId and
// keeps it once found.
const GearType* GearInstance::GearType() const {
    if (!gearType) gearType = EquipmentCatalogue::GearTypeById(ofTypeId);
    return gearType.get();
}

// Compares the stored ids, so an item is found even if its own type cannot be looked up.
bool GearInstance::HasEquipmentWithId(const std::string& id) const {
    const ::GearType* g = GearType();
    if (!g) return false;
    for (const auto& item : *g->EquipmentList)
        if (item && item->ofTypeId == id) return true;
    return false;
}

float GearInstance::SumBonus(EquipmentBonus b) const {
    const ::GearType* g = GearType();
    return g ? g->SumBonus(b) : 0.0f;
}

// Damage 10 at a fire rate of 0.5 and range 4 scores 10 / 0.5 * 4 = 80. A rate of 0 scores 0,
// which avoids the division.
float WeaponStat(const EquipmentType& t) {
    if (t.FireRate == 0) return 0;
    return static_cast<float>(t.Damage) / t.FireRate * t.Range;
}

std::shared_ptr<EquipmentInstance> GearInstance::GetBestWeapon() const {
    const ::GearType* g = GearType();
    if (!g) return nullptr;
    std::shared_ptr<EquipmentInstance> best;
    float bestStat = 0;
    for (const auto& item : *g->EquipmentList) {
        const EquipmentType* t = item ? item->EquipmentType() : nullptr;
        if (!t) continue;
        float s = WeaponStat(*t);
        // The first item with a known type is taken whatever its score, so a gear with only zero
        // scores returns that item and not null. On equal scores the earlier item stays.
        if (!best || s > bestStat) {
            best = item;
            bestStat = s;
        }
    }
    return best;
}

// Makes the display lines of one item: weapon figures first, as shares of the catalogue's gear
// figures where those apply, then the bonuses in text order.
std::vector<Skill> EquipmentType::GetBonuses() const {
    std::vector<Skill> lines;
    auto add = [&](const char* key, float v) {
        // A zero figure makes no line at all.
        if (v != 0) lines.emplace_back(ModelText::Get(key), v, 1.0f);
    };
    // An item with all three at 0 is no weapon and must skip this block, or its fire rate of 0
    // would show as an infinite rate.
    if (Damage != 0 || Accuracy != 0 || FireRate != 0) {
        float maxDamage = EquipmentCatalogue::MaxDamageGear();
        // Damage 20 against a catalogue maximum of 80 shows as 0.25.
        add("text.descriptions.Damage", maxDamage == 0 ? 0.0f : static_cast<float>(Damage) / maxDamage);
        add("text.descriptions.Accuracy", Accuracy);
        // A fire rate of 0 is instant: the cap shows it as full.
        float rate = FireRate == 0 ? std::numeric_limits<float>::infinity() : EquipmentCatalogue::MinFireRateGear() / FireRate;
        // A lower FireRate gives a higher share: with a catalogue minimum of 0.25, a rate of 0.5
        // shows as 0.5 and a rate of 0.25 as 1.
        add("text.descriptions.Fire Rate", rate);
    }
    // Bonuses restored from a save carry no text order; fall back to the table's.
    std::vector<EquipmentBonus> order = bonusOrder;
    // Adds the bonuses missing from the order at its end; those already listed keep their place
    // and are not doubled.
    for (const auto& [b, v] : bonuses)
        if (std::find(order.begin(), order.end(), b) == order.end()) order.push_back(b);
    for (EquipmentBonus b : order) {
        auto it = bonuses.find(b);
        if (b == EquipmentBonus::NONE || it == bonuses.end() || it->second == 0) continue;
        std::string bonusName = engine::typeOf<EquipmentBonus>()->EnumNameOf(static_cast<std::int64_t>(b));
        std::string text = ModelText::Get("text.descriptions." + bonusName);
        // An empty translation leaves the bonus out of the list and logs it. Without a translator
        // the key itself comes back, so this branch is not taken.
        if (text.empty()) {
            engine::Log::Error("no translation for equipment bonus: " + bonusName);
            continue;
        }
        // Turns "ARMOR_FIRE" into "Armor fire". The cast to unsigned char is needed because
        // toupper and tolower are undefined for negative char values.
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char ch = static_cast<unsigned char>(text[i]);
            text[i] = text[i] == '_' ? ' ' : static_cast<char>(i == 0 ? std::toupper(ch) : std::tolower(ch));
        }
        lines.emplace_back(text, it->second, 1.0f);
    }
    return lines;
}

// SUSPECT_IN_CHAINS, for example, maps to CRIMINAL, so the result is the sum of the items'
// CRIMINAL bonuses; a kind without a bonus gives 0.
float GearType::GetEquipmentBonusEfficiency(OnsiteItemType type) const {
    auto bonus = OnsiteItemTypeMethods::GetEquimentBonus(type);
    return bonus ? SumBonus(*bonus) : 0.0f;
}

namespace {
// Price has no matching bonus and ends at NONE; Compare deals with that order before it calls
// this.
EquipmentBonus BonusOf(GearSortOrder order) {
    switch (order) {
        case GearSortOrder::CRIMINAL: return EquipmentBonus::CRIMINAL;
        case GearSortOrder::HANDCUFFS: return EquipmentBonus::HANDCUFFS;
        case GearSortOrder::STUN: return EquipmentBonus::STUN;
        case GearSortOrder::INJURED: return EquipmentBonus::INJURED;
        case GearSortOrder::INJURED_HEAVY: return EquipmentBonus::INJURED_HEAVY;
        case GearSortOrder::BOMB: return EquipmentBonus::BOMB;
        case GearSortOrder::FIRE: return EquipmentBonus::FIRE;
        case GearSortOrder::TECH: return EquipmentBonus::TECH;
        case GearSortOrder::SEARCH: return EquipmentBonus::SEARCH;
        case GearSortOrder::ARMOR: return EquipmentBonus::ARMOR;
        case GearSortOrder::ARMOR_LIGHT: return EquipmentBonus::ARMOR_LIGHT;
        case GearSortOrder::ARMOR_BOMB: return EquipmentBonus::ARMOR_BOMB;
        case GearSortOrder::ARMOR_FIRE: return EquipmentBonus::ARMOR_FIRE;
        case GearSortOrder::ARMOR_CHEM: return EquipmentBonus::ARMOR_CHEM;
        case GearSortOrder::DYING: return EquipmentBonus::DYING;
        case GearSortOrder::ARMOR_SICKNESS: return EquipmentBonus::ARMOR_SICKNESS;
        case GearSortOrder::Price: break;
    }
    return EquipmentBonus::NONE;
}
}  // namespace

int GearType::Compare(const GearType* x, const GearType* y, GearSortOrder order) {
    if (!x || !y) return 1;
    // Gears of type NONE come before all others whatever the order asked for, and two of them
    // count as equal.
    const bool xNone = x->Type == ObjectType::NONE, yNone = y->Type == ObjectType::NONE;
    if (xNone) return yNone ? 0 : -1;
    if (yNone) return 1;
    // Dearer gears come first: x at 100 and y at 300 give 200, a positive result that places y
    // ahead.
    if (order == GearSortOrder::Price) return y->Price - x->Price;
    EquipmentBonus b = BonusOf(order);
    return Compere(x->SumBonus(b), y->SumBonus(b));
}
