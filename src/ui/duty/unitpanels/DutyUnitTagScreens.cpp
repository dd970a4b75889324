#include "ui/duty/unitpanels/DutyUnitTagScreens.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiFonts.h"
#include "calls/maptexts/MapScreenText.h"
#include "model/squads/Squad.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/unitpanels/UnitBar.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "units/tags/UnitGroupDisplay.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace {

// Under the tag's background (128 by 48 pixels at 100 pixels a unit).
constexpr float kBarY = -0.32f;
constexpr float kBarScale = 0.1f;

// The tag's name and control groups, drawn over the map under the tag while
// its label is shown (the unit hides it with the extra unit info layer).
class UnitNameText : public engine::Component {
public:
    static constexpr float kFontSize = 11;
    UnitGroupDisplay* label = nullptr;
    MapScreenText text{"UnitNameLabel", kFontSize};

    void LateUpdate() override {
        std::string shown = label ? label->unitGroupText : std::string();
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        if (shown.empty()) return text.Hide();
        MapScreenText::Look look;
        look.text = shown;
        look.size = {engine::UiFonts::TextWidth(shown, kFontSize, false) + 16, 16};
        look.pivot = {0.5f, 1};
        look.panelColor = {0.08f, 0.09f, 0.12f, 0.8f};
        look.textColor = {1, 1, 1, 1};
        text.Show(transform()->position(), look);
    }
    void OnDisable() override { text.Hide(); }
    void OnDestroy() override { text.Release(); }
};

// The tag's cells: one background and one fill sprite per record of the
// unit bar, refreshed each frame from the records (the bar follows the
// squad's seat and water changes).
class UnitTagCells : public engine::Component {
public:
    UnitBar bar;
    struct Drawn {
        engine::SpriteRendererComponent *back = nullptr, *fill = nullptr;
        float placedFill = -1;  // the fill width last placed
    };
    std::vector<Drawn> drawn;

    void Make(const std::shared_ptr<Squad>& squad) {
        bar.SetupCellsForUnit(squad);
        for (Drawn& d : drawn) {
            engine::Destroy(d.back->gameObject());
            engine::Destroy(d.fill->gameObject());
        }
        drawn.clear();
        for (std::size_t k = 0; k < bar.Cells().size(); ++k)
            drawn.push_back({Sprite("Cell" + std::to_string(k), 15), Sprite("Fill" + std::to_string(k), 16), -1});
        Update();
    }
    void Update() override {
        const std::vector<UnitBarFill>& cells = bar.Cells();
        for (std::size_t k = 0; k < cells.size() && k < drawn.size(); ++k) {
            const UnitBarFill& cell = cells[k];
            // Only a changed fill moves anything.
            if (drawn[k].placedFill == cell.fillWidth) continue;
            drawn[k].placedFill = cell.fillWidth;
            // A cell's position is its left edge; the fill grows from there.
            const engine::Vector3 at = cell.localPosition;
            Place(*drawn[k].back, {at.x + cell.width / 2, at.y, 0}, cell.width, cell.height, -0.001f);
            drawn[k].back->renderer->color = {0.1f, 0.12f, 0.15f, 0.9f};
            Place(*drawn[k].fill, {at.x + cell.fillWidth / 2, at.y, 0}, cell.fillWidth, cell.height * 0.8f, -0.002f);
            drawn[k].fill->renderer->color = cell.fillColor;
            drawn[k].fill->gameObject()->SetActive(cell.fillWidth > 0);
        }
    }

private:
    engine::SpriteRendererComponent* Sprite(const std::string& name, int order) {
        engine::GameObject* go = engine::GameObject::Create(name, transform()).Get();
        auto* sprite = go->AddComponent<engine::SpriteRendererComponent>();
        sprite->renderer->sprite = FlatIcons::UnitIcon("cell");
        sprite->renderer->sortingOrder = order;
        return sprite;
    }
    static void Place(engine::SpriteRendererComponent& sprite, engine::Vector3 at, float width, float height, float z) {
        const auto& picture = sprite.renderer->sprite;
        const float side = picture ? picture->rect.width / picture->pixelsPerUnit : 1;
        engine::Transform* t = sprite.gameObject()->transform();
        t->SetLocalPosition({at.x, at.y, z});
        t->SetLocalScale({width / side, height / side, 1});
    }
};

// The content a tag filled in once, kept on the tag's object, with its two
// triggers: the hold tooltip's, opened by code only and switched off again
// once the pointer leaves the tag, and the unit's status tooltip's, opened
// by the mouse over the tag unless the unit blocks it.
class UnitTagTooltip : public engine::Component {
public:
    UnitTooltip content;
    TooltipTrigger hold, status;
    engine::Subscription holdExit;
};

UnitTagTooltip* TooltipOf(UnitTag& tag) { return tag.gameObject()->GetComponent<UnitTagTooltip>(); }

UnitTagTooltip& TooltipFor(UnitTag& tag) {
    if (UnitTagTooltip* tip = TooltipOf(tag)) return *tip;
    auto* tip = tag.gameObject()->AddComponent<UnitTagTooltip>();
    tip->hold.enabled = false;
    UnitTag* owner = &tag;
    tip->holdExit = tip->hold.OnPointerExitTooltip.Subscribe([owner] { owner->DisableTooltip(); });
    return *tip;
}

}  // namespace

const UnitColors& DutyUnitTagScreens::Colors() { return PackagedUnitColors(); }

std::shared_ptr<engine::Sprite> DutyUnitTagScreens::StatusIcon(UnitStatusType status) {
    return UnitStatusSprites::Packaged().GetIconForStatus(status);
}

void DutyUnitTagScreens::SetupCellsForUnit(engine::GameObject& bar, const Squad& squad) {
    std::shared_ptr<Squad> shared = std::const_pointer_cast<Squad>(squad.shared_from_this());
    auto* cells = bar.GetComponent<UnitTagCells>();
    if (!cells) {
        cells = bar.AddComponent<UnitTagCells>();
        bar.transform()->SetLocalPosition({0, kBarY, -0.01f});
        bar.transform()->SetLocalScale({kBarScale, kBarScale, 1});
    }
    cells->Make(shared);
}

void DutyUnitTagScreens::SetupNameLabel(UnitGroupDisplay& label) {
    auto* view = label.gameObject()->GetComponent<UnitNameText>();
    if (!view) view = label.gameObject()->AddComponent<UnitNameText>();
    view->label = &label;
}

void DutyUnitTagScreens::SetupTooltip(UnitTag& tag, const UnitTooltipContent& content) {
    UnitTooltip& shown = TooltipFor(tag).content;
    shown.icon = content.background;
    shown.secondIcon = content.vehicleIcon;
    shown.color = content.color;
    shown.title = content.title;
    shown.skills.clear();
    for (const UnitTooltipSkill& skill : content.skills) shown.skills.emplace_back(skill.name, skill.value, skill.maximum);
    shown.showStatus = content.statusLine != "hide";
    shown.crew = content.members;
    shown.transported = content.transported;
}

void DutyUnitTagScreens::EnableTooltip(UnitTag& tag, bool enabled) {
    UnitTagTooltip* tip = TooltipOf(tag);
    if (!tip) return;
    tip->hold.enabled = enabled;
    if (!enabled) {
        tip->hold.displayed = false;
        if (DutyTooltip* window = DutyTooltip::instance()) window->Hide(&tip->hold);
    }
}

void DutyUnitTagScreens::ShowTooltip(UnitTag& tag) {
    UnitTagTooltip* tip = TooltipOf(tag);
    DutyTooltip* window = DutyTooltip::instance();
    if (!tip || !tip->hold.enabled || !window || TooltipTrigger::blockTooltipTriger) return;
    tip->hold.displayed = true;
    window->Show(tip->content, engine::Input::MousePosition(), &tip->hold);
}

void DutyUnitTagScreens::PointerLeftTag(UnitTag& tag) {
    if (UnitTagTooltip* tip = TooltipOf(tag)) tip->hold.PointerExit();
}

void DutyUnitTagScreens::ShowStatusTooltip(UnitTag& tag, const std::string& name) {
    if (!tag.unit) return;
    TooltipTrigger& status = TooltipFor(tag).status;
    status.nameText = name;
    status.blockMouseInput = tag.unit->statusTooltipBlocked;
    status.MouseEnterObject(engine::Input::MousePosition());
}

void DutyUnitTagScreens::HideStatusTooltip(UnitTag& tag) {
    // Also when the unit has just blocked it: the unit closes it itself.
    if (UnitTagTooltip* tip = TooltipOf(tag)) tip->status.HideToolTip();
}
