/*
 * Checks that instantiating a prefab fails with a FieldError when a field registered as required
 * is absent or null, and succeeds when the reference resolves. Each case is a JSON template run
 * through one test body: Build parses it into a Prefab, then Instantiate either returns a copy or
 * throws. A failure has to carry the JSON pointer of the field and leave no object behind in the
 * world.
 */
#include "AssetFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/scene/FieldError.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace Engine {
namespace {

// A component that cannot work without its handle; its label may be left out.
class Door : public Component {
public:
    Ref<Image> handle;
    Ref<Text> label;

    static void DeclareFields(FieldList<Door>& fields) {
        fields.AddRequired("handle", &Door::handle);
        fields.Add("label", &Door::label);
    }
};

struct RequiredCase {
    const char* name;
    const char* json;
    // Empty when the template instantiates.
    const char* pointer;
};

class RequiredFieldTest : public AssetFixture, public ::testing::WithParamInterface<RequiredCase> {
protected:
    // Registered before the test body runs, so that the type name "Door" is known by the time a
    // template is built.
    RequiredFieldTest() { loop.Service<ComponentRegistry>().Register<Door>("Door"); }

    std::shared_ptr<const Prefab> Build(const char* json) {
        // The callback answers null to each request, so a reference here can only be met by an
        // object inside the template itself.
        return BuildPrefab(world, "DoorTemplate", JsonValue::parse(json), "DoorTemplate.prefab", false,
                           [](std::type_index, const std::string&) { return std::shared_ptr<const void>(); });
    }
};

TEST_P(RequiredFieldTest, AMissingOrNullRequiredReferenceStopsTheInstantiationNamingTemplateAndField) {
    std::shared_ptr<const Prefab> prefab = Build(GetParam().json);
    const std::string pointer = GetParam().pointer;
    // An empty pointer picks the succeeding path, which returns before the part that expects an
    // exception.
    if (pointer.empty()) {
        GameObject* copy = prefab->Instantiate();
        Door* door = copy->GetComponentInChildren<Door>(IncludeInactive::Yes);
        ASSERT_NE(door, nullptr);
        // Compared with the copy's own child, which shows that the name in the JSON was resolved
        // within the new copy.
        EXPECT_EQ(&door->handle->GetGameObject(), copy->FindChild("Handle"));
        EXPECT_FALSE(door->label) << "an optional field may stay empty";
        return;
    }
    try {
        prefab->Instantiate();
        FAIL() << "instantiated";
    } catch (const FieldError& error) {
        EXPECT_EQ(error.Pointer(), pointer);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("template DoorTemplate"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Door.handle"));
    }
    // Inactive objects are searched too; a copy abandoned before it was activated would otherwise
    // go unnoticed.
    EXPECT_EQ(world.FindObjectOfType<Door>(IncludeInactive::Yes), nullptr) << "no half-made copy is left";
}

// Indices in the pointers count from zero: in the last case Leaf is child 1 and its Door is
// component 1, after the Image. The names become test name suffixes, so they have to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Templates, RequiredFieldTest,
    ::testing::Values(
        RequiredCase{"Set",
                     R"({"name": "DoorTemplate", "components": [{"type": "Door", "handle": "Handle"}],
                         "children": [{"name": "Handle", "components": [{"type": "Image"}]}]})",
                     ""},
        RequiredCase{"Missing",
                     R"({"name": "DoorTemplate", "components": [{"type": "Image"}, {"type": "Door"}]})",
                     "/components/1/handle"},
        RequiredCase{"Null", R"({"name": "DoorTemplate", "components": [{"type": "Door", "handle": null}]})",
                     "/components/0/handle"},
        RequiredCase{"MissingInAChild",
                     R"({"name": "DoorTemplate", "children": [{"name": "Frame"},
                         {"name": "Leaf", "components": [{"type": "Image"}, {"type": "Door"}]}]})",
                     "/children/1/components/1/handle"}),
    [](const ::testing::TestParamInfo<RequiredCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
