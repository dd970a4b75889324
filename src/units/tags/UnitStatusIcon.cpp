#include "units/tags/UnitStatusIcon.h"

#include <array>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/catalogue/IconFiles.h"
#include "units/movement/AirTasks.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/tasks/OrderTasks.h"

namespace {

constexpr std::array<const char*, UnitStatusIcon::kIconCount> kNames{
    "ChaseStatusIcon", "FightStatusIcon",  "OffStatusIcon",    "OnSiteStatusIcon",
    "OnWayStatusIcon", "PatrolStatusIcon", "ToBaseStatusIcon", "WaitingStatusIcon"};

}  // namespace

std::string UnitStatusIcon::ResourcePath(Icon icon) {
    return std::string("Graphics/Icons/SquadStatuses/") + kNames[static_cast<int>(icon)];
}

std::shared_ptr<engine::Sprite> UnitStatusIcon::Sprite(Icon icon) {
    static std::array<std::shared_ptr<engine::Sprite>, kIconCount> sprites;
    static std::array<bool, kIconCount> warned{};
    const int i = static_cast<int>(icon);
    // Only a loaded picture is kept: a look-up before the data folder is
    // known tries again later.
    if (!sprites[i]) {
        if (auto texture = engine::Resources::LoadTexture(ResourcePath(icon)))
            sprites[i] = IconFiles::WholeSprite(texture, kNames[i]);
        else if (!warned[i]) {
            warned[i] = true;
            engine::Log::Warning("Status icon picture missing: " + ResourcePath(icon));
        }
    }
    return sprites[i];
}

std::unordered_map<std::type_index, UnitStatusIcon::Icon>& UnitStatusIcon::Table() {
    static std::unordered_map<std::type_index, Icon> table{
        {typeid(ChaseTask), Icon::Chase},
        {typeid(SolveSceneTask), Icon::OnSite},
        {typeid(AirFlyTask), Icon::OnWay},
        {typeid(AirFollowTask), Icon::OnWay},
        {typeid(BaseMoveTask), Icon::OnWay},
        {typeid(RoadMoveTask), Icon::OnWay},
        {typeid(CityFollowTask), Icon::OnWay},
        {typeid(Vector3MoveTask), Icon::OnWay},
        // A drive over graph nodes, in both of its spellings.
        {typeid(PathMoveTask<MaybeGraphNode>), Icon::OnWay},
        {typeid(GraphMoveTask), Icon::OnWay},
        {typeid(PatrolTask), Icon::Patrol},
        // A squad carrying people (or going for water) away from a scene, by
        // each kind of place it drives to (their base is abstract).
        {typeid(TransportToHospitalTask), Icon::ToBase},
        {typeid(TransportToPoliceStationTask), Icon::ToBase},
        {typeid(TransportToFireStationTask), Icon::ToBase},
    };
    return table;
}

UnitStatusIcon::Icon UnitStatusIcon::IconFor(const ITask* task) {
    if (!task) return Icon::Waiting;
    auto& table = Table();
    auto it = table.find(std::type_index(typeid(*task)));
    return it == table.end() ? Icon::Waiting : it->second;
}
