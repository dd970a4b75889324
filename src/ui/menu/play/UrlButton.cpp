/*
 * A click on a non-empty address runs the optional action first and then opens the browser, so the
 * action still runs when the address is refused.
 */
#include "ui/menu/play/UrlButton.h"

#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/menu/scene/MenuServices.h"

void UrlButton::Start() {
    if (btn) ButtonAssignment::Assign(*btn, [this] { OpenUrl(); });
}

void UrlButton::OpenUrl() {
    if (url.empty()) return;
    if (onClick) onClick();
    if (!MenuServices::IsWebAddress(url)) {
        engine::Log::Warning("Not a web address: " + url);
        return;
    }
    engine::SystemInfo::OpenURL(url);
}
