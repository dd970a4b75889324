/*
 * Turns names, vehicles and gear into the pieces of text that mail placeholders ask for. Describe
 * registers the functions by name for the expression engine, which gets this object as a scope
 * beside the mail's data. The name functions share one word splitter, the address functions one
 * address builder and the single-item description functions one picture helper; a list is
 * described by joining its single descriptions. Nothing is kept between calls, and null objects or
 * blank names give a fallback text instead of an error.
 */
#include "model/story/mail/MailFuncLibrary.h"

#include <cctype>

#include "engine/reflect/Reflect.h"
#include "foundation/assets/AssetLibrary.h"
#include "model/catalogue/EquipmentType.h"
#include "model/game/ModelText.h"
#include "model/squads/VehicleInstance.h"

CR_REGISTER(MailFuncLibrary);

// Mail texts call these by the quoted names, so renaming one breaks each text that uses it.
void MailFuncLibrary::Describe(engine::ClassBuilder<MailFuncLibrary>& c) {
    using L = MailFuncLibrary;
    c.method("MailAddress", &L::MailAddress).scriptCallable().params({"name"});
    c.method("MailAddressPriv", &L::MailAddressPriv).scriptCallable().params({"name"});
    c.method("MailAddressFull", &L::MailAddressFull).scriptCallable().params({"name"});
    c.method("NameInitials", &L::NameInitials).scriptCallable().params({"name"});
    c.method("GetNameOfVehicle", &L::GetNameOfVehicle).scriptCallable().params({"vehicle"});
    c.method("GetDescriptionOfSingleVehicle", &L::GetDescriptionOfSingleVehicle).scriptCallable().params({"vehicle"});
    c.method("GetDescriptionOfVehicle", &L::GetDescriptionOfVehicle).scriptCallable().params({"vehicles"});
    c.method("GetNameOfGear", &L::GetNameOfGear).scriptCallable().params({"gear"});
    c.method("GetDescriptionOfSingleGear", &L::GetDescriptionOfSingleGear).scriptCallable().params({"gear"});
    c.method("GetDescriptionOfGears", &L::GetDescriptionOfGears).scriptCallable().params({"gears"});
}

namespace {
// The words of the trimmed name; runs of blanks make no empty word.
std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : name) {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
        } else {
            word += ch;
        }
    }
    // A name that does not end in a blank still has its last word waiting here.
    if (!word.empty()) words.push_back(word);
    return words;
}

char Lower(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }
char Upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// The initials of every word but the last, then the last word, in lower case.
std::string MakeAddressForName(const std::string& name, const std::string& domain) {
    const std::vector<std::string> words = Words(name);
    // Guards words.back() below, which is undefined on an empty list; the fallback carries no
    // domain.
    if (words.empty()) return "[unknown sender]";
    std::string local;
    // "John Q Public" gives "j" and "q" here, then the whole "public", so the local part is
    // "jqpublic"; a single word is used whole.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) local += Lower(words[i].front());
    for (char ch : words.back()) local += Lower(ch);
    return local + "@" + domain;
}
}  // namespace

std::string MailFuncLibrary::MailAddress(const std::string& name) const { return MakeAddressForName(name, OFFICIAL_DOMAIN); }

std::string MailFuncLibrary::MailAddressPriv(const std::string& name) const {
    return MakeAddressForName(name, PRIVATE_DOMAIN);
}

std::string MailFuncLibrary::MailAddressFull(const std::string& name) const {
    return "<" + name + "> " + MailAddress(name);
}

std::string MailFuncLibrary::NameInitials(const std::string& name) const {
    const std::vector<std::string> words = Words(name);
    if (words.empty()) return {};
    if (words.size() == 1) return std::string(1, Upper(words.front().front())) + ".";
    // Middle words are left out: "John Q Public" gives "J. P.".
    return std::string(1, Upper(words.front().front())) + ". " + std::string(1, Upper(words.back().front())) + ".";
}

std::string MailFuncLibrary::GetNameOfVehicle(std::shared_ptr<VehicleInstance> vehicle) const {
    return vehicle ? ModelText::Get("text.names." + vehicle->ofTypeId) : std::string();
}

namespace {
// The inline picture of a sprite of the mail sheet; nothing when the sheet lacks it.
std::string PicturePart(const std::string& spriteName, const char* margin) {
    // Without a known sprite the tag is dropped, and the caller's text still follows.
    if (spriteName.empty() || !AssetLibrary::Main().HasMailSprite(spriteName)) return {};
    return std::string("<margin=") + margin + "><size=300%><sprite name=\"" + spriteName + "\"></size></margin>";
}
}  // namespace

std::string MailFuncLibrary::GetDescriptionOfSingleVehicle(std::shared_ptr<VehicleInstance> vehicle) const {
    if (!vehicle) return {};
    // The type id picks all three parts: for "van" the sprite "van" and the keys "text.names.van"
    // and "text.descriptions.van". The line breaks are added even when there is no picture.
    return PicturePart(vehicle->ofTypeId, "1em") + "\n\n\n" + GetNameOfVehicle(vehicle) + "\n" + ModelText::Get("text.descriptions." + vehicle->ofTypeId) + "\n";
}

std::string MailFuncLibrary::GetDescriptionOfVehicle(std::vector<std::shared_ptr<VehicleInstance>> vehicles) const {
    std::string out;
    // Null entries add nothing, and an empty list gives an empty text.
    for (const auto& vehicle : vehicles) out += GetDescriptionOfSingleVehicle(vehicle);
    return out;
}

std::string MailFuncLibrary::GetNameOfGear(std::shared_ptr<GearType> gear) const {
    return gear ? ModelText::Get("text.names." + gear->Id) : std::string();
}

std::string MailFuncLibrary::GetDescriptionOfSingleGear(std::shared_ptr<GearType> gear) const {
    // The picture goes by IconName, but both texts go by Id.
    if (!gear) return {};
    // The icon's name is its icon name: no need to load the picture here.
    return PicturePart(gear->IconName, "2em") + "\n\n" + GetNameOfGear(gear) + "\n" + ModelText::Get("text.descriptions." + gear->Id) + "\n";
}

std::string MailFuncLibrary::GetDescriptionOfGears(std::vector<std::shared_ptr<GearType>> gears) const {
    std::string out;
    for (const auto& gear : gears) out += GetDescriptionOfSingleGear(gear);
    return out;
}
