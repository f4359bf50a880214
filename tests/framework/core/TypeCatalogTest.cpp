/*
 * Checks that the catalog answers which recorded classes derive from a given one, in the order of
 * recording and without the class itself. Registering a component also records it in the loop's
 * catalog, while Add records a class directly.
 */
#include "framework/core/TypeCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KorvoFramework {
namespace {

class Shape : public Engine::Component {};
class Polygon : public Shape {};
class Square : public Polygon {};
class Label : public Engine::Component {};
// Derived privately: a Shape to nobody outside it.
class Hidden : private Shape {};

TEST(TypeCatalogTest, ListsTheRecordedClassesDerivingFromAClass) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    auto& registry = loop.Service<Engine::ComponentRegistry>();
    registry.Register<Shape>("Shape");
    registry.Register<Polygon>("Polygon");
    registry.Register<Label>("Label");
    registry.Register<Square>("Square");
    // Recorded like the others, so its absence from the lists below comes from its private base
    // alone.
    loop.Service<TypeCatalog>().Add<Hidden>("Hidden");
    EXPECT_NE(registry.Find("Square"), nullptr) << "templates can name it";

    using Names = std::vector<std::string>;
    const TypeCatalog& catalog = loop.Service<TypeCatalog>();
    EXPECT_EQ(catalog.NamesDerivedFrom<Shape>(), (Names{"Polygon", "Square"}));
    EXPECT_EQ(catalog.NamesDerivedFrom<Polygon>(), Names{"Square"});
    EXPECT_EQ(catalog.NamesDerivedFrom<Square>(), Names{});
    // Label stands between Polygon and Square because it was registered between them; the order
    // does not follow the inheritance.
    EXPECT_EQ(catalog.NamesDerivedFrom<Engine::Component>(), (Names{"Shape", "Polygon", "Label", "Square"}));
}

} // namespace
} // namespace KorvoFramework
