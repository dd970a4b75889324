/*
 * Drives the widget that shows how far the work on an item has come. Initialize binds it to an
 * item and sets the type, starting amount and fire scales that UpdateProgress and DisplayInfo rely
 * on, so it has to run first. UpdateProgress, also reached through ShowAmount, takes the amount of
 * work left, sets the bar and may call Delete when nothing is left. Delete unhooks the widget from
 * its item and gives it to the stage's pool; DespawnFromOnSite drops the binding so that the
 * widget can be initialized for another item.
 */
#include "onsite/figures/OnsiteWork.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "units/tags/UnitTagServices.h"

namespace {
// Null for a missing object or component, so the callers below skip template parts that are not
// there.
engine::SpriteRenderer* RendererOf(engine::GameObject* object) {
    auto* component = object ? object->GetComponent<engine::SpriteRendererComponent>() : nullptr;
    return component ? component->renderer.get() : nullptr;
}

const char* WorkTypeName(WorkType type) {
    static const char* const names[] = {"FIRE", "TECH",   "POLICE", "MEDICAL",       "HANDCUFF",  "TICKET",
                                        "DEAD", "SEARCH", "DYING",  "ONSITE_SEARCH", "REPRIMAND", "BOMB"};
    // The value is the index, so the order of the names has to follow WorkType; a value outside 0
    // to BOMB reads "?".
    const int i = static_cast<int>(type);
    return i >= 0 && i <= static_cast<int>(WorkType::BOMB) ? names[i] : "?";
}
}  // namespace

UnitColors OnsiteWork::Colors() { return UnitTagServices::Screens().Colors(); }

OnsiteWork* OnsiteWork::Of(engine::GameObject* itemObject) {
    return itemObject ? itemObject->GetComponentInChildren<OnsiteWork>(true) : nullptr;
}

void OnsiteWork::Initialize(WorkType type, float starting, OnsiteItemObject* item, engine::Vector3 localPosition) {
    const auto& config = DevSection<DevConfig>();
    if (!config.optimizationConfig.hideDebugAnoyingLogs)
        engine::Log::Info(fmt::format("Starting work of type {0}", WorkTypeName(type)));
    const OnsiteWorkIconDatabase& icons = OnsiteWorkIconDatabase::Packaged();
    if (engine::SpriteRenderer* icon = RendererOf(workIconRenderer)) icon->sprite = icons.GetWorkSprite(type);
    tooltipIcon = icons.GetWorkTooltipSprite(type, {});
    // Throws for an unknown type, before the item is bound and initialized is set.
    SetColor(type);
    workType = type;
    onsiteItemObject = item;
    startingWork = starting;
    maxFireLabel = config.fireParameters.maxFireSizeLabel;
    maxTooltipFireLabel = config.fireParameters.maxFireTooltipLabel;
    if (!tooltipTrigger) tooltipTrigger = GetComponent<OnsiteTooltip>();
    initialized = true;
    isFire = type == WorkType::FIRE;
    // An item's own widget waits hidden until a work starts on it.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // A fire of 250 on a scale of 1000 starts at 0.25; a scale of 0 gives 0 instead of a division
    // by zero.
    workProgress = isFire && maxFireLabel > 0 ? std::clamp(startingWork, 0.0f, maxFireLabel) / maxFireLabel : 0;
    SetMaskCutoff(0);
    // x weighs ten times as much as z: x 1.5 and z 2.5 give 150 + 25 = 175, so the four layers are
    // drawn at 1175 to 1178.
    SetSpritesOrder(static_cast<int>(std::floor(localPosition.x * 100)) + static_cast<int>(std::floor(localPosition.z * 10)));
}

void OnsiteWork::SetColor(WorkType type) {
    const UnitColors colors = Colors();
    engine::Color color;
    switch (type) {
        case WorkType::FIRE: case WorkType::TECH:
            color = UnitColors::GetColor(colors, ManagementObject::ObjectType::FIRE);
            break;
        case WorkType::MEDICAL: case WorkType::DEAD: case WorkType::DYING:
            color = UnitColors::GetColor(colors, ManagementObject::ObjectType::MEDICAL);
            break;
        case WorkType::POLICE: case WorkType::HANDCUFF: case WorkType::TICKET: case WorkType::REPRIMAND: case WorkType::BOMB:
            color = UnitColors::GetColor(colors, ManagementObject::ObjectType::POLICE);
            break;
        case WorkType::SEARCH: case WorkType::ONSITE_SEARCH:
            color = UnitColors::GetWorkColor(colors);
            break;
        default:
            throw std::out_of_range(fmt::format("workType {0} out of range", static_cast<int>(type)));
    }
    for (engine::GameObject* part : {borderRenderer, workIconRenderer, progressBarRenderer})
        if (engine::SpriteRenderer* r = RendererOf(part)) r->color = color;
}

void OnsiteWork::SetSpritesOrder(int m) {
    barBackgroundOrder = m + BASE_SPRITE_ORDER;
    barOrder = m + BASE_SPRITE_ORDER + 1;
    borderOrder = m + BASE_SPRITE_ORDER + 2;
    iconOrder = m + BASE_SPRITE_ORDER + 3;
    if (engine::SpriteRenderer* r = RendererOf(progressBarBackground)) r->sortingOrder = barBackgroundOrder;
    if (engine::SpriteRenderer* r = RendererOf(progressBarRenderer)) r->sortingOrder = barOrder;
    if (engine::SpriteRenderer* r = RendererOf(borderRenderer)) r->sortingOrder = borderOrder;
    if (engine::SpriteRenderer* r = RendererOf(workIconRenderer)) r->sortingOrder = iconOrder;
    // IconBack, a sibling of the icon, shares the frame's order and so stays one below the icon.
    if (workIconRenderer)
        for (engine::Transform* child : workIconRenderer->transform()->parent()->children())
            if (child->gameObject()->name == "IconBack")
                if (engine::SpriteRenderer* r = RendererOf(child->gameObject())) r->sortingOrder = borderOrder;
}

void OnsiteWork::SetMaskCutoff(float value) {
    maskCutoff = value;
    // The bar is drawn from its left end: its width is the cut-off.
    if (progressBarRenderer) {
        engine::Transform* t = progressBarRenderer->transform();
        const engine::Vector3 s = t->localScale();
        t->SetLocalScale({std::clamp(value, 0.0f, 1.0f), s.y, s.z});
    }
}

void OnsiteWork::UpdateProgress(float currentWork) {
    if (isFire) {
        // Two scales for one size: 500 fills 0.5 of a bar that ends at 1000 and 0.2 of a tooltip
        // scale that ends at 2500. Sizes beyond a scale stay at 1.
        workProgress = maxFireLabel > 0 ? std::clamp(currentWork, 0.0f, maxFireLabel) / maxFireLabel : 0;
        fireWorkProgress = maxTooltipFireLabel > 0 ? std::clamp(currentWork, 0.0f, maxTooltipFireLabel) / maxTooltipFireLabel : 0;
    } else {
        // Work may grow past its start, and the start then follows: from 40, with 10 left, the bar
        // shows 0.75; a rise to 50 makes the start 50 and the bar 0. For a barricade the same step
        // lets the highest health seen count as full.
        if (currentWork > startingWork) startingWork = currentWork;
        if (onsiteItemObject && onsiteItemObject->Barque()) {
            // A barricade's bar is its health; its records keep no separate maximum yet.
            workProgress = startingWork > 0 ? std::clamp(currentWork / startingWork, 0.0f, 1.0f) : 0;
        } else {
            // A work that starts at 0 has nothing to show: an empty bar, not 0 / 0.
            workProgress = startingWork > 0 ? std::clamp(startingWork - currentWork, 0.0f, startingWork) / startingWork : 0;
        }
    }
    SetMaskCutoff(workProgress);
    // Barricades and searches keep their widget at 0. This check comes last because Delete may
    // hand the widget to the pool.
    if (currentWork <= 0 && !(onsiteItemObject && onsiteItemObject->Barque()) && initialized && onsiteItemObject &&
        onsiteItemObject->OnsiteType() != OnsiteItemType::SEARCH)
        Delete("Current work, smaller than zero");
}

void OnsiteWork::Delete(const std::string& reason) {
    auto* stage = onsiteItemObject ? dynamic_cast<OnsiteScene*>(onsiteItemObject->onsiteScene) : nullptr;
    if (onsiteItemObject && !stage) return;
    if (!gameObject()) {
        engine::Log::Error(fmt::format("You try to delete on site work, but it is null already :  {0}", reason));
        return;
    }
    // The item may already point to another widget, so the link is cut only if it is this one. It
    // goes before the pooling, or the item would keep a pointer to a pooled widget.
    if (onsiteItemObject && onsiteItemObject->onsiteWork == this) onsiteItemObject->onsiteWork = nullptr;
    if (stage) {
        stage->RemoveOnsiteWork(this);
        stage->SendToOnsitePoolForever(this, true);
    } else {
        // Only a widget without an item gets here; DespawnFromOnSite logs an error if it is still
        // initialized.
        DespawnFromOnSite();
        gameObject()->SetActive(false);
    }
}

void OnsiteWork::CheckAndDeleteIfNeed() {
    // The item's record can outlive its scene object; the widget is then removed.
    if (onsiteItemObject && !onsiteItemObject->sceneObject.Get()) Delete("CheckAndDelete");
}

void OnsiteWork::DespawnFromOnSite() {
    // A second call does nothing, as the flag falls at the end of the first.
    if (!initialized) return;
    if (onsiteItemObject)
        ClearOnsiteItem();
    else
        engine::Log::Error("onsiteItemObject is null shoud not be null");
    initialized = false;
}

void OnsiteWork::ClearOnsiteItem() {
    if (onsiteItemObject) {
        onsiteItemObject->RemoveAllWorkingMember();
        if (onsiteItemObject->onsiteWork == this) onsiteItemObject->onsiteWork = nullptr;
    }
    onsiteItemObject = nullptr;
    // DisplayInfo and Initialize fetch the tooltip again when it is null.
    tooltipTrigger = nullptr;
    workProgress = 0;
    SetMaskCutoff(0);
}

std::string OnsiteWork::GetNameForPool() const {
    const std::string& name = gameObject()->name;
    // "OnsiteWork-12" gives "OnsiteWork"; without a dash find returns npos and substr keeps the
    // whole name.
    return name.substr(0, name.find('-'));
}

OnsiteTooltip* OnsiteWork::DisplayInfo() {
    if (!tooltipTrigger) tooltipTrigger = GetComponent<OnsiteTooltip>();
    // Without an item the record is returned unrefreshed, or null when there is no tooltip
    // component.
    if (!onsiteItemObject || !tooltipTrigger) return tooltipTrigger;
    OnsiteTooltip& t = *tooltipTrigger;
    if (onsiteItemObject->OnsiteType() != OnsiteItemType::NOT_SET) {
        auto* stage = dynamic_cast<OnsiteScene*>(onsiteItemObject->onsiteScene);
        const std::string keyPart = stage ? stage->Incident().LocKeyPart() : std::string();
        t.name = keyPart.empty() ? LEManager::Get("text.descriptions.EMPTY")
                                 : LEManager::Get(keyPart + "." + onsiteItemObject->onsiteItem->id);
        t.blockedBy = onsiteItemObject->GetBlockerName();
    } else {
        t.blockedBy.clear();
    }
    t.skills.clear();
    // The share is turned back into an amount: 0.2 of 2500 reads as 500 for a fire, and 0.75 as 75
    // of 100 for other works.
    if (isFire)
        t.skills.push_back({LEManager::Get("text.descriptions.ProgressFireSize"), fireWorkProgress * maxTooltipFireLabel,
                            maxTooltipFireLabel, FIRE_SIZE_FORMAT});
    else
        t.skills.push_back({LEManager::Get(onsiteItemObject->Barque() ? "text.descriptions.Durability"
                                                                     : "text.descriptions.ProgressSucceed"),
                            workProgress * 100, 100, WORK_FORMAT});
    t.icon = tooltipIcon;
    t.status = OnsiteTooltip::NO_STATUS;
    return &t;
}
