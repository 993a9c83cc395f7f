// The map vote's record over a real record and its mutations: it reads and writes back, or is refused.
#include <gtest/gtest.h>

#include "base/Base64.h"
#include "fuzz/GameTargets.h"
#include "fuzz/Mutations.h"

namespace vantrel::test {
namespace {

TEST(FuzzSeeds, MutatedMapRecordsAreReadBackOrRefused) {
    GamemodeMapDB map;
    map.GlobalName = "FFA_Arena";
    map.LocalNames = {"Arena", "Арена"};
    map.Icon2x1_Path = "maps/icons/FFA_Arena_2x1";
    const std::string text = map.Serialize();
    ASSERT_EQ(GamemodeMapDB::Deserialize(text).GlobalName, "FFA_Arena");
    std::vector<uint8_t> seed(text.begin(), text.end());
    // The JSON inside as well, so that mutations reach the record's reader and not only Base64's.
    const std::vector<uint8_t> json = Base64Decode(text).value();
    fuzz::RunMutations({seed}, fuzz::MapRecord, 800);
    fuzz::RunMutations({json}, [](const uint8_t* data, std::size_t size) {
        const std::string wrapped = Base64Encode(std::span<const uint8_t>(data, size));
        fuzz::MapRecord(reinterpret_cast<const uint8_t*>(wrapped.data()), wrapped.size());
    });
}

}  // namespace
}  // namespace vantrel::test
