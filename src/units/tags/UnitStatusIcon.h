#pragma once
// The status icon of a unit's tag, chosen by the exact type of the unit's
// current task (a subtype is not matched and shows the waiting icon).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {
class Sprite;
}
class ITask;

class UnitStatusIcon {
public:
    enum class Icon { Chase, Fight, Off, OnSite, OnWay, Patrol, ToBase, Waiting };
    static constexpr int kIconCount = 8;

    // The packaged picture of an icon ("Graphics/Icons/SquadStatuses/...").
    static std::string ResourcePath(Icon icon);
    // The icon's sprite, loaded on first use; none when the picture is missing.
    static std::shared_ptr<engine::Sprite> Sprite(Icon icon);

    static Icon IconFor(const ITask* task);
    static std::shared_ptr<engine::Sprite> GetIcon(const ITask* task) { return Sprite(IconFor(task)); }

    // A row added by an order the table does not list.
    template <class T>
    static void Map(Icon icon) {
        Table()[std::type_index(typeid(T))] = icon;
    }

private:
    static std::unordered_map<std::type_index, Icon>& Table();
};
