/*
 * Gives catalogue entries their shared behaviour: field registration for reflection, a lazily
 * fetched icon, equality and hashing by id, and display text. Icons come from the GameContent
 * singleton, which finds the listed entry by this item's id, so an item the catalogue lacks gets
 * none.
 */
#include "model/catalogue/ManagementObject.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <typeinfo>

#include "engine/reflect/Reflect.h"
#include "engine/render/Texture.h"
#include "model/catalogue/GameContent.h"
#include "model/game/ModelText.h"

CR_REGISTER(ManagementObject);
CR_REGISTER(ManagementObject::ObjectType);

void Describe(engine::EnumBuilder<ManagementObject::ObjectType>& e) {
    e.name("ObjectType");
    using O = ManagementObject::ObjectType;
    e.value("NONE", O::NONE);
    e.value("POLICE", O::POLICE);
    e.value("MEDICAL", O::MEDICAL);
    e.value("FIRE", O::FIRE);
    e.value("ARMY", O::ARMY);
    e.value("DISPATCHER", O::DISPATCHER);
    e.value("CIVILIAN", O::CIVILIAN);
}

const char* ObjectTypeName(ManagementObject::ObjectType t) {
    // Indexed by the enum's value, so the order must follow ObjectType from 0 to 6; a value
    // outside that range reads as "NONE".
    static const char* names[] = {"NONE", "POLICE", "MEDICAL", "FIRE", "ARMY", "DISPATCHER", "CIVILIAN"};
    auto i = static_cast<int>(t);
    return i >= 0 && i < 7 ? names[i] : "NONE";
}

void ManagementObject::Describe(engine::ClassBuilder<ManagementObject>& c) {
    c.field("Id", &ManagementObject::Id);
    c.field("Name", &ManagementObject::Name);
    c.field("Description", &ManagementObject::Description);
    c.field("Type", &ManagementObject::Type);
    c.field("Price", &ManagementObject::Price);
    c.field("IconName", &ManagementObject::IconName);
}

std::string SpriteName(const engine::Sprite& sprite) { return sprite.name; }

std::shared_ptr<engine::Sprite> ManagementObject::Icon() const {
    // A null answer is not remembered, so an item without an icon asks the catalogue again on each
    // call.
    if (!icon) icon = GameContent::instance().GetSprite(*this);
    return icon;
}

std::string ManagementObject::GetToolTip() const {
    std::string s = Description;
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return s;
}

bool ManagementObject::Equals(const ManagementObject* other) const {
    if (!other) return false;
    return other == this || Id == other->Id;
}

bool ManagementObject::EqualsObject(const ManagementObject* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Compares the dynamic classes, so a vehicle and a gear sharing an id pass Equals but fail
    // here.
    if (typeid(*this) != typeid(*other)) return false;
    return Id == other->Id;
}

// Built from the id alone, so items equal under either comparison hash alike.
std::size_t ManagementObject::GetHashCode() const { return Id.empty() ? 0 : std::hash<std::string>{}(Id); }

std::string ManagementObject::TranslatedType(ObjectType type) {
    std::string n = ObjectTypeName(type);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // POLICE, for example, looks up "text.descriptions.objectType_police".
    return ModelText::Get("text.descriptions.objectType_" + n);
}
