// Every content file loads without a fault: each names known classes, fields, keys, links and
// templates, and no "use" goes round in a cycle.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/scene/Runtime.h"

namespace vantrel::test {
namespace {

TEST(ContentCheck, EveryFileOfTheGamesContentLoadsWithoutAFault) {
    const std::string folder = FindContent();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(Content::Open(folder));
    RegisterAllTypes();
    std::vector<std::string> errors;
    int files = 0;
    for (const std::string& key : Content::Keys()) {
        if (Content::KindOf(key) == Content::FileKind::Data) continue;
        ++files;
        for (const std::string& e : Builder::Check(key)) errors.push_back(e);
    }
    Runtime::Get().Reset();
    EXPECT_GT(files, 0);
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_TRUE(errors.empty()) << all;
}

}  // namespace
}  // namespace vantrel::test
