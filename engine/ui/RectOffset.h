/*
 * Holds four independent edge distances, zero by default, that compare member by member and are
 * listed by name for code working through a FieldList.
 */
#pragma once

#include "engine/scene/FieldList.h"

namespace Engine {

// Space kept clear inside a layout group's rectangle.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    bool operator==(const RectOffset&) const = default;

    static void DeclareFields(FieldList<RectOffset>& fields) {
        fields.Add("left", &RectOffset::left);
        fields.Add("right", &RectOffset::right);
        fields.Add("top", &RectOffset::top);
        fields.Add("bottom", &RectOffset::bottom);
    }
};

} // namespace Engine
