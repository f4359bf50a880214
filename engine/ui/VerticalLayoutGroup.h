#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Lays its children out in a column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    static void DeclareFields(FieldList<VerticalLayoutGroup>& fields) {
        LinearLayoutGroup::DeclareFields(fields);
    }
};

} // namespace Engine
