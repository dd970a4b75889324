#pragma once
// What road movement asks of a mover, apart from the tasks that drive it: the
// scene movers implement it without reading the road tasks' header.
#include "units/tasks/Task.h"

class NavConnection;
class NavNode;

// What road movement asks of a mover.
class IRoadMover : public virtual IHasTaskExecuter {
public:
    virtual float EffectiveSpeed() = 0;
    virtual NavConnection* currentRoad() const = 0;
    virtual void currentRoad(NavConnection* road) = 0;
    virtual NavNode* currentNode() const = 0;
    virtual void currentNode(NavNode* node) = 0;
};
