#pragma once
// What the on-site camera can point at: fills its tooltip record (and may
// show it) and hands it back; none when there is nothing to show.
class OnsiteTooltip;

class IOnsiteViewObject {
public:
    virtual ~IOnsiteViewObject() = default;
    virtual OnsiteTooltip* DisplayInfo() = 0;
};
