// Sounds and music load from the content index by path, and every committed one is a clean file the
// engine can play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace vantrel {
namespace {

// The folder comes from the environment, and the test fails when the variable is not set.
TEST(AudioClipContent, EveryCommittedSoundAndLoopLoadsByPath) {
    const char* folder = std::getenv("VANTREL_CONTENT");
    ASSERT_TRUE(folder);
    ASSERT_TRUE(Content::Open(folder));
    size_t sounds = 0;
    for (const char* kind : {"sounds/", "music/"}) {
        for (const std::string& key : Content::Keys(kind)) {
            if (!key.ends_with(".wav")) continue;
            AudioClip* clip = AudioClip::Load(key);
            ASSERT_TRUE(clip) << key;
            EXPECT_EQ(clip->Channels(), 1) << key;
            EXPECT_TRUE(clip->Frequency() == 22050 || clip->Frequency() == 44100) << key;
            EXPECT_GT(clip->Length(), 0.02f) << key;
            if (std::string(kind) == "music/") {
                EXPECT_GE(clip->Length(), 30.0f) << key;
            }
            EXPECT_EQ(AudioClip::Load(key), clip) << key;  // read once and shared
            // Below full scale (no clipping) and centred on zero (no offset to thump when it starts).
            int peak = 0;
            double sum = 0;
            // The cast to int comes before abs, so a sample of -32768 becomes 32768 and fails the
            // peak check as 32767 does.
            for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s))), sum += s;
            EXPECT_LT(peak, 32767) << key;
            // The mean is taken as a share of full scale: 0.002 of 32768 allows an offset of about
            // 65 sample steps.
            EXPECT_LT(std::abs(sum / double(clip->Samples().size()) / 32768), 0.002) << key;
            ++sounds;
        }
    }
    // With an empty index the loops above would check nothing and pass, so the count has to show
    // that files were really read.
    EXPECT_GE(sounds, 40u);
    for (const char* named : {"sounds/shot_pistol.wav", "sounds/ui_click.wav", "music/menu.wav"})
        EXPECT_TRUE(AudioClip::Load(named)) << named;
}

TEST(AudioClipContent, MissingBrokenAndOutsidePathsGiveNone) {
    // The process id keeps runs that go on side by side out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("vantrel-sounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "sounds");
    // The length is given because the text holds zero bytes; without it the string would end after
    // five characters. The 16 bytes stop right behind the "fmt " tag, before any format data. The
    // temporary stream closes at the end of the statement, so the file is complete before
    // Content::Open.
    std::ofstream(folder / "sounds/Broken.wav", std::ios::binary)
        << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    std::ofstream(folder / "sounds/Notes.txt") << "not a sound";
    ASSERT_TRUE(Content::Open(folder.string()));
    EXPECT_FALSE(AudioClip::Load("sounds/Broken.wav"));
    EXPECT_FALSE(AudioClip::Load("sounds/Notes.txt"));
    EXPECT_FALSE(AudioClip::Load("sounds/Missing.wav"));
    EXPECT_FALSE(AudioClip::Load("../vantrel-sounds/sounds/Broken.wav"));
    EXPECT_FALSE(AudioClip::Load(""));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

/// Plays one clip that content names.
class Chime : public Component {
public:
    // The name given here is the one FindField and content use, not the C++ member's.
    static void Describe(Type<Chime>& type) { type.Field("Clip", &Chime::Clip); }
    Ref<AudioClip> Clip;
};

TEST(AudioClipField, AFieldNamesASoundByItsContentPath) {
    ASSERT_TRUE(Content::Open(std::string(VANTREL_SOURCE_DIR) + "/content"));
    audio::RegisterTypes(TypeRegistry::Get());
    TypeRegistry::Get().Add<Chime>();
    Chime chime;
    LoadContext ctx;
    // The field loader takes a plain Component pointer, hence the cast. It returns true only if
    // the named sound could be loaded, as the missing one below shows.
    ASSERT_TRUE(TypeRegistry::Of<Chime>().FindField("Clip")->load(
        static_cast<Component*>(&chime), ContentNode::Scalar("sounds/coin.wav"), ctx));
    ASSERT_TRUE(chime.Clip);
    EXPECT_EQ(chime.Clip->Path(), "sounds/coin.wav");
    EXPECT_FALSE(TypeRegistry::Of<Chime>().FindField("Clip")->load(
        static_cast<Component*>(&chime), ContentNode::Scalar("sounds/none.wav"), ctx));
}

}  // namespace
}  // namespace vantrel
