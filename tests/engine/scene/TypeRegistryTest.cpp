#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace vantrel::test {
namespace {

std::atomic<int> describedTimes{0};

/// Counts how often its description is filled, and names one field and one action.
class Counted : public Component {
public:
    static void Describe(Type<Counted>& type) {
        ++describedTimes;
        type.Field("Speed", &Counted::Speed);
        type.Action("Honk", &Counted::Honk);
        type.Priority(-7);
    }
    float Speed = 0;
    void Honk() {}
};

class Later : public Component {
public:
    static void Describe(Type<Later>& type) {
        ++describedTimes;
        type.Field("Count", &Later::Count);
    }
    int Count = 0;
};

// Listing a class runs none of its code; whichever look-up comes first fills the whole description,
// once, even when several threads look at once.
TEST(TypeRegistryTest, ADescriptionIsFilledOnceByTheFirstLookUpOfAnyKind) {
    TypeRegistry& types = TypeRegistry::Get();
    describedTimes = 0;
    TypeInfo& listed = types.Add<Counted>();
    types.Add<Later>();
    EXPECT_EQ(describedTimes, 0);
    EXPECT_TRUE(listed.name.ends_with("Counted")) << listed.name;
    EXPECT_TRUE(listed.isComponent);
    EXPECT_TRUE(listed.create != nullptr);

    std::vector<std::thread> threads;
    std::atomic<int> complete{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            const TypeInfo* t = i % 2 ? types.Find("Counted") : types.Find(typeid(Counted));
            if (t && t->FindField("Speed") && t->FindAction("Honk") && t->priority == -7) ++complete;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(complete, 8);
    EXPECT_EQ(describedTimes, 1);
    EXPECT_EQ(&TypeRegistry::Of<Counted>(), &listed);
    EXPECT_EQ(describedTimes, 1);

    // Listing again keeps the one description; the whole list describes what is left.
    EXPECT_EQ(&types.Add<Counted>(), &listed);
    for (const TypeInfo* t : types.All()) {
        if (*t->cppType == typeid(Later)) {
            EXPECT_NE(t->FindField("Count"), nullptr);
        }
    }
    EXPECT_EQ(describedTimes, 2);
}

}  // namespace
}  // namespace vantrel::test
