#pragma once
// The member shop's buttons that other tabs refresh, without the shop's
// whole panel.
class District;

namespace MemberShopButtons {
// The district's remove-dispatcher button after a change the shop does not
// hear of (a dismissal raises no static dispatcher change); nothing without
// the shop.
void RefreshRemoveDispatcher(District* district);
}  // namespace MemberShopButtons
