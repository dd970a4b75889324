#pragma once
// The unit's name and control groups under its tag ("Unit 3 [1][3]"): the
// unit writes the text (Unit::UpdateGroups) and the duty screen draws it over
// the map while the label's object is shown (the extra unit info layer).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

class UnitGroupDisplay : public engine::Component {
public:
    std::string unitGroupText;

    // The label's object under the tag's pictures, below the cell bar.
    static UnitGroupDisplay* Build(engine::Transform& parent);
};
