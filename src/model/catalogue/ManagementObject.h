#pragma once
// Base of every catalogue entry (vehicle, equipment and gear types) and the
// small interfaces of owned and buyable things.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"

class Squad;
namespace engine {
class Sprite;
}

class IBuyable {
public:
    virtual ~IBuyable() = default;
    virtual int GetPrice() const = 0;
};

class IResource {
public:
    virtual ~IResource() = default;
    virtual std::string GetObjectTypeId() const = 0;
};

class IAssignableToSquad {
public:
    virtual ~IAssignableToSquad() = default;
    virtual void AssignSquad(Squad* squad) = 0;
};

class ManagementObject : public IBuyable {
public:
    enum class ObjectType : std::int32_t { NONE = 0, POLICE = 1, MEDICAL = 2, FIRE = 3, ARMY = 4, DISPATCHER = 5, CIVILIAN = 6 };

    static void Describe(engine::ClassBuilder<ManagementObject>& c);
    ~ManagementObject() override = default;

    std::string Id;
    std::string Name;
    std::string Description;
    ObjectType Type = ObjectType::NONE;
    int Price = 0;
    std::string IconName;
    // Not stored: the icon, made on first use.
    mutable std::shared_ptr<engine::Sprite> icon;

    int GetPrice() const override { return Price; }
    // The cached icon, else the catalogue's sprite for this item (cached; none when it has none).
    std::shared_ptr<engine::Sprite> Icon() const;
    void SetIcon(std::shared_ptr<engine::Sprite> sprite) { icon = std::move(sprite); }
    std::string GetToolTip() const;

    // Id equality, whatever the kinds of the two items.
    bool Equals(const ManagementObject* other) const;
    // Id equality between items of the same concrete class only.
    bool EqualsObject(const ManagementObject* other) const;
    std::size_t GetHashCode() const;

    static std::string TranslatedType(ObjectType type);

    // Fluent builder; B is the concrete builder deriving from this one.
    template <class T, class B>
    class ManagementObjectBuilder {
    public:
        virtual ~ManagementObjectBuilder() = default;
        B& SetId(std::string v) { id = std::move(v); return self(); }
        B& SetName(std::string v) { name = std::move(v); return self(); }
        B& SetDescription(std::string v) { description = std::move(v); return self(); }
        B& SetType(ObjectType v) { type = v; return self(); }
        B& SetPrice(int v) { price = v; return self(); }
        B& SetIconName(std::string v) { iconName = std::move(v); return self(); }
        // A given sprite also names the icon.
        B& SetIcon(std::shared_ptr<engine::Sprite> v);
        virtual T Build() = 0;

    protected:
        B& self() { return static_cast<B&>(*this); }
        void CopyBase(ManagementObject& o) const {
            o.Id = id;
            o.Name = name;
            o.Description = description;
            o.Type = type;
            o.Price = price;
            o.IconName = iconName;
            o.icon = icon;
        }
        std::string id, name, description, iconName;
        std::shared_ptr<engine::Sprite> icon;
        ObjectType type = ObjectType::NONE;
        int price = 0;
    };
};

// The sprite's name, kept out of line so this header needs no render header.
std::string SpriteName(const engine::Sprite& sprite);

template <class T, class B>
B& ManagementObject::ManagementObjectBuilder<T, B>::SetIcon(std::shared_ptr<engine::Sprite> v) {
    if (v) iconName = SpriteName(*v);
    icon = std::move(v);
    return self();
}

void Describe(engine::EnumBuilder<ManagementObject::ObjectType>& e);
const char* ObjectTypeName(ManagementObject::ObjectType t);
