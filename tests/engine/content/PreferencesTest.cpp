/*
 * Checks that preferences come back from their file and that a damaged file is kept. Preferences
 * is used through static calls, so opening the file a second time stands in for a restart. Each
 * test works in a folder of its own, emptied before and removed after.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/Files.h"
#include "engine/content/Preferences.h"

namespace vantrel::test {
namespace {

struct PreferencesFile : ::testing::Test {
    // Tests run side by side in separate processes: each gets its own folder.
    std::string folder = ::testing::TempDir() + "/prefs-" + std::to_string(getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string file = folder + "/prefs.json";
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(PreferencesFile, ValuesSurviveARestartAndKindsStayApart) {
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_EQ(Preferences::GetInt("Volume", 7), 7);
    Preferences::SetInt("Policy", 1);
    Preferences::SetFloat("Sensitivity", 0.25f);
    // Letters outside ASCII and quotation marks show that text is escaped and read back unchanged.
    Preferences::SetString("Name", "Игрок \"1\"");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Open(file));
    // GetInt without a second argument is enough here, because the key is known to be stored.
    EXPECT_EQ(Preferences::GetInt("Policy"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sensitivity"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name"), "Игрок \"1\"");
    EXPECT_EQ(Preferences::GetInt("Sensitivity", -1), -1);  // a float is no integer
}

TEST_F(PreferencesFile, ADamagedFileIsSetAsideNotOverwritten) {
    ASSERT_TRUE(Files::WriteFileAtomic(file, "{not json"));
    EXPECT_FALSE(Preferences::Open(file));
    EXPECT_EQ(Preferences::GetInt("Policy", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(file));
    int aside = 0;
    // The name of the set-aside file is left open: exactly one file in the folder must still hold
    // the damaged text.
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (Files::ReadFile(entry.path().string()) == std::optional<std::string>("{not json")) ++aside;
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace vantrel::test
