#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdk/core/ServiceLocator.h"
#include "sdk/core/TypeBases.h"

namespace {

using brisvane::TypeBases;

// A hierarchy with every shape a service class may have: single and multiple bases at non-zero
// offsets, a virtual diamond, a base present twice (ambiguous), a private base, data members so
// that the offsets are real.
struct Root {
  virtual ~Root() = default;
  int r = 1;
};
struct Left : virtual Root {
  int l = 2;
};
struct Right : virtual Root {
  int rr = 3;
};
struct Diamond : Left, Right {  // one Root, shared
  int d = 4;
};
struct Plain {
  virtual ~Plain() = default;
  int p = 5;
};
struct TwoPlains : Plain {
  int t = 6;
};
struct OtherPlains : Plain {
  int o = 11;
};
struct Twice : TwoPlains, OtherPlains {  // two Plain subobjects: ambiguous
  int w = 7;
};
struct Hidden : private Plain {
  int h = 8;
};
struct Wide : Plain, Diamond {  // Diamond (and its virtual Root) at an offset
  int x = 9;
};
struct Extra : virtual Root {
  int e = 12;
};
// Wider's Root lies elsewhere than in a Diamond on its own: the offset is read from the object.
struct Wider : Wide, virtual Extra {
  int y = 10;
};

// The language's own answer, as a handler would see a thrown T*.
template <class T, class U>
bool CatchesAs() {
  try {
    throw static_cast<T*>(nullptr);
  } catch (U*) {
    return true;
  } catch (...) {
    return false;
  }
}

template <class T, class U>
void ExpectSameAsTheLanguage(const char* what) {
  EXPECT_EQ(TypeBases::Of(typeid(T)).IsKindOf(typeid(U)), (CatchesAs<T, U>())) << what;
}

TEST(TypeBasesTest, DerivesFromAnswersAsACatchHandlerWould) {
  ExpectSameAsTheLanguage<Diamond, Diamond>("itself");
  ExpectSameAsTheLanguage<Diamond, Left>("direct base");
  ExpectSameAsTheLanguage<Diamond, Root>("virtual base reached twice is one base");
  ExpectSameAsTheLanguage<Twice, TwoPlains>("unambiguous base");
  ExpectSameAsTheLanguage<Twice, Plain>("a base present twice");
  ExpectSameAsTheLanguage<Hidden, Plain>("a private base");
  ExpectSameAsTheLanguage<Wide, Root>("virtual base below an offset");
  ExpectSameAsTheLanguage<Wider, Root>("one virtual base through a virtual base");
  ExpectSameAsTheLanguage<Wider, Extra>("a virtual base");
  ExpectSameAsTheLanguage<Wider, Plain>("deep base");
  ExpectSameAsTheLanguage<Left, Right>("a sibling");
  ExpectSameAsTheLanguage<Root, Left>("a derived type");
  ExpectSameAsTheLanguage<int, int>("a non-class type");
  ExpectSameAsTheLanguage<int, Root>("a non-class type and a class");
}

template <class U, class Complete, class AsBound>
void ExpectCastLikeTheCompiler(const char* what) {
  auto object = std::make_shared<Complete>();
  AsBound* bound = object.get();
  void* cast = TypeBases::Of(typeid(AsBound)).Upcast(bound, typeid(U));
  EXPECT_EQ(cast, static_cast<void*>(static_cast<U*>(bound))) << what;
}

TEST(TypeBasesTest, UpcastLandsWhereTheCompilersCastDoes) {
  ExpectCastLikeTheCompiler<Right, Diamond, Diamond>("second base at an offset");
  ExpectCastLikeTheCompiler<Root, Diamond, Diamond>("virtual base");
  ExpectCastLikeTheCompiler<Root, Wide, Wide>("virtual base below a non-virtual step");
  // Bound as Diamond but made as Wider: the virtual base's place is the complete object's.
  ExpectCastLikeTheCompiler<Root, Wider, Diamond>("virtual base of a more derived object");
  ExpectCastLikeTheCompiler<Extra, Wider, Wider>("virtual base of the complete object");
  ExpectCastLikeTheCompiler<Left, Wider, Wider>("non-virtual base below two steps");
  ExpectCastLikeTheCompiler<Plain, Wider, Wider>("deep non-virtual base");
  EXPECT_EQ(TypeBases::Of(typeid(Twice)).Upcast(std::make_shared<Twice>().get(), typeid(Plain)), nullptr) << "ambiguous";
  EXPECT_EQ(TypeBases::Of(typeid(Diamond)).Upcast(nullptr, typeid(Root)), nullptr);
}

TEST(TypeBasesTest, LocatorFindsVirtualBasesOfEveryBindingInOrder) {
  brisvane::ServiceLocator locator;
  auto wider = std::make_shared<Wider>();
  locator.Bind<Diamond>().FromInstance(wider);
  locator.Bind<Plain>().FromInstance(std::make_shared<Plain>());
  locator.Bind<Wide>().AsSingleton<Wider>();
  locator.Bind<Hidden>().AsSingleton();
  auto roots = locator.ResolveMany<Root>();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0].get(), static_cast<Root*>(wider.get()));
  EXPECT_EQ(roots[1].get(), static_cast<Root*>(locator.Resolve<Wide>().get()));
  EXPECT_EQ(roots[0]->r, 1);
  EXPECT_EQ(locator.ResolveMany<Plain>().size(), 2u) << "Plain itself and Wide's; Hidden's is private";
}

}  // namespace
