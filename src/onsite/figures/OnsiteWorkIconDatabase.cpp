/*
 * Holds one picture for each work type and a few named tooltip pictures, loaded together on the
 * first call to Packaged and shared from then on. Tooltip lookups try the most specific source
 * first: a picture from the mod hook, then a named one, then the type's own.
 */
#include "onsite/figures/OnsiteWorkIconDatabase.h"

#include "onsite/sideview/OnsiteArt.h"

SeamFn<std::shared_ptr<engine::Sprite>(const std::string&)> OnsiteWorkIconDatabase::modWorkIcon{
    "OnsiteWorkIconDatabase::modWorkIcon"};

const OnsiteWorkIconDatabase& OnsiteWorkIconDatabase::Packaged() {
    static const OnsiteWorkIconDatabase table = [] {
        OnsiteWorkIconDatabase t;
        // Relies on WorkType running from 0 to BOMB; a type added after BOMB would get no picture,
        // and GetWorkSprite returns null for it.
        for (int i = 0; i <= static_cast<int>(WorkType::BOMB); ++i) {
            const auto type = static_cast<WorkType>(i);
            t.iconsDictionary[type] = OnsiteArt::Picture(OnsiteArt::WorkIconName(type));
        }
        for (const char* work : {"TechWork", "PoliceWork", "MedicalWork", "SearchWork", "DefuseWork", "FireWork"})
            t.tooltipIcons[work] = OnsiteArt::Picture(work);
        return t;
    }();
    return table;
}

std::shared_ptr<engine::Sprite> OnsiteWorkIconDatabase::GetWorkSprite(WorkType type) const {
    auto it = iconsDictionary.find(type);
    return it == iconsDictionary.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> OnsiteWorkIconDatabase::GetWorkTooltipSprite(WorkType type,
                                                                             const std::optional<std::string>& iconId) const {
    // Without an id, as OnsiteWork calls it, or with an empty one, the type's own picture is used.
    if (iconId && !iconId->empty()) {
        if (auto mod = modWorkIcon(*iconId)) return mod;
        if (auto it = tooltipIcons.find(*iconId); it != tooltipIcons.end()) return it->second;
    }
    return GetWorkSprite(type);
}
