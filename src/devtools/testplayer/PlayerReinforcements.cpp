// The census runs' player's ready-made squads, bought in a duty for a scene
// that waits for a service none of its own squads brings.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "calls/dispatchers/UnitSceneScore.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace testplayer {

// A scene asks for a service (its squads call for medics, an ambulance,
// the police or the firemen, or it has used half its time to react with
// nobody on the way) that no squad of the player's is on the way with or
// there, and the rules had no squad of it to send: a ready-made squad of
// that service is bought for it, once a duty, when the career has
// unlocked them and the money covers it, and sent as the row's cursor
// sends it to a scene's tag.
void Player::BuyForWaitingScenes() {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner || !LevelDataHelper::GetProgressData().reinforcementsUnlocked) return;
    using Type = ManagementObject::ObjectType;
    for (const DispatcherResources::SceneEntry& entry : pool_.scenes) {
        IDispatchedScene& view = *entry.scene;
        auto* scene = dynamic_cast<Scene*>(view.Marker());
        if (!scene || !scene->incidentScene || !view.Alive()) continue;
        const SceneDispatcherInfo& info = view.DispatcherInfo;
        const bool late = scene->incidentScene->timeToReact > 0 && scene->timeToReact <= scene->incidentScene->timeToReact / 2;
        const bool waiting = !view.PlayerReacted() && view.SquadsOnWay().empty() && late;
        const int flags = view.SceneTypeFlags();
        // Someone to carry away that no squad there or on its way has a
        // seat for: the squad on the site radios for an ambulance or a
        // police car whatever the scene's icon, and its own service being
        // there does not help (a medics' car without seats, a full van).
        const bool policeSeats = info.NeedPoliceTransport > info.HasPoliceTransport;
        const bool medicSeats = info.NeedMedicTransport > info.HasMedicTransport;
        struct Need {
            Type type;
            bool asked;
            int present;
            bool seats;
        };
        const Need needs[] = {
            {Type::POLICE, policeSeats || ((flags & 1) && (waiting || info.SuspectsCount > 0)),
             info.GoingPolicemans + info.OnsitePolicemans, policeSeats},
            {Type::MEDICAL, medicSeats || ((flags & 2) && (waiting || info.InjuredCount > 0)),
             info.GoingMedics + info.OnsiteMedics, medicSeats},
            {Type::FIRE, (flags & 4) && (waiting || info.FireWorkSum > 0 || info.TechWorkSum > 0),
             info.GoingFiremans + info.OnsiteFiremans, false},
        };
        for (const Need& need : needs) {
            if (!need.asked || (need.present > 0 && !need.seats)) continue;
            if (std::find(helped_.begin(), helped_.end(), std::make_pair(SceneRef(scene), need.type)) !=
                helped_.end())
                continue;
            const bool offered = std::any_of(ai_.Candidates().begin(), ai_.Candidates().end(), [&](const UnitSceneScore* c) {
                Squad* squad = c->Unit ? c->Unit->GetSquad() : nullptr;
                return c->Scene.get() == &view && squad && squad->Type() == need.type;
            });
            if (offered) continue;
            for (ReinforcementsLabel* row : ReinforcementsLabel::list()) {
                if (!row || !row->Element || row->Element->type != need.type || !row->Buyable() || !row->CanBuyVehicle())
                    continue;
                // Bought for a seat, it brings a vehicle that has seats.
                const ::VehicleType* carries = GameContent::instance().GetVehicleTypeById(row->Element->vehicleType);
                if (need.seats && need.present > 0 && (!carries || carries->TransportSeats <= 0)) continue;
                helped_.emplace_back(SceneRef(scene), need.type);
                Log::Info(fmt::format("Test player buys reinforcement {0} for {1}", row->Element->id, scene->SceneId()));
                // The row's order to a scene's tag: its crew goes, the row draws the next.
                std::vector<std::shared_ptr<TeamMember>> members = row->nextSquadMembers;
                row->SetupTooltip();
                runner->StartRoutine(ReinforcementsLabel::SpawnReinforcement(
                    row->Element, std::move(members), scene->GetPosition(), engine::Handle<Scene>(scene), nullptr));
                return;
            }
        }
    }
}

}  // namespace testplayer

#endif
