#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Lays its children out in a row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    static void DeclareFields(FieldList<HorizontalLayoutGroup>& fields) {
        LinearLayoutGroup::DeclareFields(fields);
    }
};

} // namespace Engine
