/*
 * Creates a request whose startPoint and endPoint begin as the requested ends, before nodes have
 * been chosen.
 */
#include "engine/path/Path.h"

namespace engine {

std::shared_ptr<Path> Path::Create(Vector3 start, Vector3 end, Callback callback) {
    auto p = std::make_shared<Path>();
    p->originalStartPoint = start;
    p->originalEndPoint = end;
    p->startPoint = start;
    p->endPoint = end;
    p->callback = std::move(callback);
    return p;
}

}  // namespace engine
