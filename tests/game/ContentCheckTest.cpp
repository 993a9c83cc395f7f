// Every content file loads without a fault: each names known classes, fields, keys, links and
// templates, and no "use" goes round in a cycle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Game.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/ContentNode.h"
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

// The game is translated into English and Russian: each text a content file gives its translator has
// exactly those two. A third shows where an unquoted comma split a line in two.
TEST(ContentCheck, EveryTranslatedTextGivesEnglishAndRussianOnly) {
    const std::string folder = FindContent();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(Content::Open(folder));
    std::string faults;
    const std::function<void(const ContentNode&)> visit = [&](const ContentNode& node) {
        for (const auto& [key, value] : node.entries) {
            if (key == "Translator")
                if (const ContentNode* text = value.Find("Text");
                    text && text->IsSequence() && text->items.size() != 2)
                    faults += text->Where() + ": " + std::to_string(text->items.size()) + " texts\n";
            visit(value);
        }
        for (const ContentNode& item : node.items) visit(item);
    };
    int files = 0;
    for (const std::string& key : Content::Keys()) {
        if (Content::KindOf(key) == Content::FileKind::Data) continue;
        const auto bytes = Content::Bytes(key);
        if (!bytes) continue;
        ++files;
        visit(ParseYaml(*bytes, key));
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace vantrel::test
