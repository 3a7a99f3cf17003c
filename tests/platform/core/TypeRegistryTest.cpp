// Types are found by the names scene files use; a name is taken once; components are found
// by their own type or a type they derive from.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Shape : public Component {
 public:
  static constexpr const char* kTypeName = "RegistryShape";
};
class Round : public Shape {
 public:
  static constexpr const char* kTypeName = "RegistryRound";
};
class Square : public Shape {
 public:
  static constexpr const char* kTypeName = "RegistrySquare";
};
// Another type under a name already taken.
class Impostor : public Component {
 public:
  static constexpr const char* kTypeName = "RegistryRound";
};

TEST(TypeRegistryTest, ANameIsTakenOnceAndAgainIsHarmless) {
  Console console;
  TypeRegistry types(console);
  EXPECT_TRUE(types.add(typeOf<Round>()));
  EXPECT_TRUE(types.add(typeOf<Round>())) << "registering the same type again";
  EXPECT_FALSE(types.add(typeOf<Impostor>()));
  EXPECT_EQ(console.lines(), std::vector<std::string>{
                                 "Component type \"RegistryRound\" is registered twice: the second type of that name "
                                 "is refused"});
  EXPECT_EQ(TypeRegistry::find("RegistryRound"), &typeOf<Round>());
  EXPECT_EQ(TypeRegistry::find("RegistrySquare"), nullptr) << "described but never registered";
  types.add<Square>();
  EXPECT_EQ(TypeRegistry::find("RegistrySquare"), &typeOf<Square>());
}

TEST(TypeRegistryTest, ComponentsAreFoundByTheirTypeOrABaseType) {
  World world;
  GameObject& o = world.createObject();
  Square* square = o.addComponent<Square>();
  Round* round = o.addComponent<Round>();
  // Asked twice, so the remembered answer is read as well as the first one.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(o.getComponent<Round>(), round);
    EXPECT_EQ(o.getComponent<Square>(), square);
    EXPECT_EQ(o.getComponent<Shape>(), square) << "the first that derives from it";
    EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{square, round}));
    EXPECT_EQ(o.getComponent<Impostor>(), nullptr) << "the same name is not the same type";
  }
  world.destroy(*square);
  EXPECT_EQ(o.getComponent<Shape>(), round) << "one being destroyed is skipped";
}

}  // namespace
