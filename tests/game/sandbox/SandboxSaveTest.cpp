// The save folder's files: their exact bytes, a reader that takes hand-made and damaged files, and the
// folder writer that never leaves a half-replaced save.
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/Mutations.h"
#include "fuzz/SandboxSaveTargets.h"
#include "game/sandbox/save/Sandbox_SaveLoad.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Builds the data that CrateText spells out, so a change to one needs the same change in the
// other. Members left unset here appear in the text with their defaults, such as "Frozen":false
// and "NewLayer":0.
Sandbox_PropData OneWeldedCrate() {
    Sandbox_Save_PropPart part;
    part.ParrentGUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    part.UniqueID = "0";
    part.ColorChanged = true;
    part.MaterialName = "sandbox/data/materials/Wood";
    part.Weight = 25;
    // 0.1 has no exact float value; the expected text holds the short "0.1", not a longer
    // expansion.
    part.newColor = vector4{1, 0.5f, 0.1f, 1};
    part.PhysicalMaterial = Sandbox_Save_PhysicalMaterial{};
    Sandbox_Save_SynchronizedProp sync;
    // The part names its prop by GUID, so both must hold the same string.
    sync.GUID = part.ParrentGUID;
    sync.position = vector3{1.5f, 0, -2};
    sync.rotation = vector4{0, 0, 0, 1};
    sync.scale = vector3{1, 1, 1};
    sync.PropParts = std::vector<Sandbox_Save_PropPart>{part};
    Sandbox_Save_Prop prop;
    prop.PropName = "Crate";
    prop.ResourceName = "sandbox/props/Crate";
    prop.OwnerID = "PlayerNotFound";
    prop.Synchronized = sync;
    Sandbox_PropData data;
    data.AllProps = std::vector<Sandbox_Save_Prop>{prop};
    data.AllWelds = std::vector<Sandbox_WeldContainer>{{sync.GUID, "0", sync.GUID, "1"}};
    // A tool without a record is still written, with "Data":null, so the reader can tell that the
    // tool was there.
    data.AllTools = std::vector<Sandbox_ToolContainer>{{"Button", "b", std::nullopt}};
    return data;
}

// The pieces join into one line without spaces or breaks. Key order, the ".0" on whole floats and
// the written nulls are all part of what is compared. The same text serves as input for the
// reading test and as a seed for the mutations.
const char* const CrateText =
    R"({"AllProps":[{"PropName":"Crate","ResourceName":"sandbox/props/Crate","OwnerID":"PlayerNotFound",)"
    R"("Synchronized":{"GUID":"7c9e6679-7425-40de-944b-e07fc1f90ae7","position":{"x":1.5,"y":0.0,"z":-2.0},)"
    R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"scale":{"x":1.0,"y":1.0,"z":1.0},"Frozen":false,)"
    R"("PropParts":[{"ParrentGUID":"7c9e6679-7425-40de-944b-e07fc1f90ae7","UniqueID":"0","IsTrigger":false,)"
    R"("PhysicsChanged":false,"ColorChanged":true,"WeightChanged":false,"LayerChanged":false,"NewLayer":0,)"
    R"("MaterialName":"sandbox/data/materials/Wood","Weight":25.0,"newColor":{"x":1.0,"y":0.5,"z":0.1,"w":1.0},)"
    R"("PhysicalMaterial":{"DynamicFriction":0.0,"StaticFriction":0.0,"Bounciness":0.0}}]}}],)"
    R"("AllWelds":[{"GUID_From":"7c9e6679-7425-40de-944b-e07fc1f90ae7","UniqueID_From":"0",)"
    R"("GUID_To":"7c9e6679-7425-40de-944b-e07fc1f90ae7","UniqueID_To":"1"}],)"
    R"("AllTools":[{"ToolTag":"Button","GUID":"b","Data":null}]})";

// Compares whole strings, so a renamed key, a changed order or another number format fails here
// even if the reader would still accept it.
TEST(SandboxSave, FilesAreWrittenExactlyToTheByte) {
    EXPECT_EQ(SandboxSaveJson::Write(OneWeldedCrate()), CrateText);
    Sandbox_Save_Manifest manifest;
    // The quotes in the name must come out escaped, or the file would no longer be valid JSON.
    manifest.Name = "Tower \"one\"";
    manifest.Time = 46385.25;
    manifest.Version = "1.0";
    manifest.IconName = "Icon.png";
    manifest.SceneName = "Sandbox_Flats";
    // Set on purpose and absent from the expected text: the folder path is not written.
    // Description is left unset and comes out as null.
    manifest.FolderPath = "/never/written/";
    EXPECT_EQ(
        SandboxSaveJson::Write(manifest),
        R"({"Name":"Tower \"one\"","Description":null,"Time":46385.25,"Version":"1.0","IconName":"Icon.png",)"
        R"("SceneName":"Sandbox_Flats"})");
    // An empty build: the lists are there and empty.
    Sandbox_PropData empty{std::vector<Sandbox_Save_Prop>{}, std::vector<Sandbox_WeldContainer>{},
                           std::vector<Sandbox_ToolContainer>{}};
    EXPECT_EQ(SandboxSaveJson::Write(empty), R"({"AllProps":[],"AllWelds":[],"AllTools":[]})");
    Sandbox_WireData wires{std::vector<Sandbox_Save_WireProp>{}};
    EXPECT_EQ(SandboxSaveJson::Write(wires), R"({"AllWireProps":[]})");
    // Force 50 must be written as 50.0, the unset part id as null and the unset flag as false.
    Sandbox_Balloons balloon;
    balloon.Force = 50;
    balloon.AttachPoint = vector3{0, 2, 0};
    balloon.AttachGUID = "None";
    balloon.MaxDistance = 1;
    EXPECT_EQ(
        SandboxSaveJson::Write(balloon),
        R"({"Force":50.0,"AttachPoint":{"x":0.0,"y":2.0,"z":0.0},"AttachGUID":"None","AttachUnicalID":null,)"
        R"("MaxDistance":1.0,"ConnectedToProp":false})");
}

// The text must be short, read back to the same float and show a point or an exponent.
TEST(SandboxSave, FloatsReadBackToTheSameValueAndAlwaysLookLikeFloats) {
    // The cases sit at the edges of the format: 16777216 is 2^24 and is written in full with ".0",
    // 1e20 switches to an exponent, and the last three are the largest float, the smallest normal
    // one and negative zero.
    const std::pair<float, const char*> cases[] = {{1.f, "1.0"},
                                                   {0.1f, "0.1"},
                                                   {-2.5f, "-2.5"},
                                                   {1e20f, "1e+20"},
                                                   {3.4028235e38f, "3.4028235e+38"},
                                                   {16777216.f, "16777216.0"},
                                                   {1.17549435e-38f, "1.1754944e-38"},
                                                   {-0.f, "-0.0"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(SandboxSaveJson::Float(value), text);
        // Negative zero compares equal to zero, so its sign is held by the text check above, not
        // by this one.
        EXPECT_EQ(std::stof(text), value) << text;
    }
    // JSON has no form for NaN, so null takes its place and the file stays readable.
    EXPECT_EQ(SandboxSaveJson::Float(std::numeric_limits<float>::quiet_NaN()), "null");
    // An OLE date counts days from the end of 1899, and the Unix epoch is day 25569. The fraction
    // is the time of day: the .25 in a manifest's 46385.25 is six hours.
    EXPECT_DOUBLE_EQ(SandboxSaveJson::OleDate(0), 25569.0);
}

// A wrong or missing member does not fail the read; it leaves that member at its default. Only
// text that is no JSON object as a whole is refused.
TEST(SandboxSave, ReadingTakesNamesInAnyCaseAndLeavesWhatIsMissingOrWrong) {
    Sandbox_PropData data;
    ASSERT_TRUE(SandboxSaveJson::Read(CrateText, data));
    EXPECT_EQ(SandboxSaveJson::Write(data), CrateText);

    Sandbox_Save_Manifest manifest;
    // "name" and "VERSION" match in spite of their case and "Extra" is skipped. Time is a string
    // and SceneName a number, so the first stays 0 and the second stays unset.
    ASSERT_TRUE(SandboxSaveJson::Read(
        R"({"name":"By hand","VERSION":"1.0","Time":"yesterday","Extra":[1,2],"SceneName":7,"FolderPath":"/x"})",
        manifest));
    EXPECT_EQ(manifest.Name, "By hand");
    EXPECT_EQ(manifest.Version, "1.0");
    EXPECT_EQ(manifest.Time, 0);
    EXPECT_FALSE(manifest.SceneName);
    EXPECT_EQ(manifest.FolderPath, "") << "the folder comes from where the file lies, never from the file";

    // Entries that are not records are dropped; a huge owner id is kept whole.
    Sandbox_WireData wires;
    // Of three entries, null and 3 are dropped and one remains. Its owner id is 2^64 - 1, which
    // would lose digits if read through a double. The wire type 99999999999 is too large for its
    // field and leaves 0.
    ASSERT_TRUE(SandboxSaveJson::Read(
        R"({"AllWireProps":[null,3,{"OwnerID":18446744073709551615,"InputWires":[{"ThisWireType":99999999999}]}]})",
        wires));
    ASSERT_EQ(wires.AllWireProps->size(), 1u);
    EXPECT_EQ((*wires.AllWireProps)[0].OwnerID, 18446744073709551615ull);
    EXPECT_EQ((*(*wires.AllWireProps)[0].InputWires)[0].ThisWireType, 0);

    // Refused are empty text, a list or null at the top, an object that is not closed, a byte
    // order mark with nothing after it, and an object with a broken list inside.
    for (const char* refused : {"", "[]", "null", "{", "\xEF\xBB\xBF", "{\"AllProps\":[}"})
        EXPECT_FALSE(SandboxSaveJson::Read(refused, data)) << refused;
}

// The seeds are three valid files of different kinds, so the mutated copies start close to what
// the reader accepts and get past its first checks. The outcome is judged inside the target
// function, not here.
TEST(SandboxSave, MutatedFilesAreReadBackOrRefused) {
    Sandbox_Save_Manifest manifest;
    manifest.Name = "Bridge";
    manifest.Version = "1.0";
    manifest.Time = 46385.5;
    Sandbox_Dynamite dynamite{"A", true, 50, 5};
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::string& text :
         {std::string(CrateText), SandboxSaveJson::Write(manifest), SandboxSaveJson::Write(dynamite)})
        seeds.emplace_back(text.begin(), text.end());
    fuzz::RunMutations(seeds, fuzz::SandboxSaveFiles, 600);
}

// Needs no room or game content: it gives the saver an empty data folder of its own and removes it
// afterwards. It has no scene teardown, so tests that create a saver object destroy it themselves.
class SandboxSaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = (fs::temp_directory_path() / ("vantrel-sandbox-save-" + std::to_string(getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root);
        Sandbox_SaveLoad::SetDataFolderPath(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // A missing file reads as "<missing>", which differs from an empty file and makes a failed
    // comparison easy to understand.
    static std::string Read(const std::string& path) { return Files::ReadFile(path).value_or("<missing>"); }
    std::string root;
};

// Shows that a save is replaced as a whole. The contents are one short word per file, so the
// joined string tells at once which version each file holds: "m3w2p2" would mean that just the
// manifest was replaced.
TEST_F(SandboxSaveFolder, AFailedOverwriteKeepsTheWholeOldSave) {
    const std::string folder = root + "/save/";
    fs::create_directories(folder);
    std::string error;
    ASSERT_TRUE(Sandbox_SaveLoad::WriteFolder(folder, "m1", "w1", "p1", error)) << error;
    ASSERT_TRUE(Sandbox_SaveLoad::WriteFolder(folder, "m2", "w2", "p2", error)) << error;
    EXPECT_EQ(Read(folder + "manifest") + Read(folder + "wires") + Read(folder + "props"), "m2w2p2");
    // The last file cannot be written: nothing of the new save replaces the old one, and no
    // temporary file is left behind.
    fs::create_directories(folder + "props.writing/blocked");
    // A directory stands where the temporary props file belongs, and it is not empty, so it can
    // neither be opened for writing nor removed by a plain delete.
    EXPECT_FALSE(Sandbox_SaveLoad::WriteFolder(folder, "m3", "w3", "p3", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(folder + "manifest") + Read(folder + "wires") + Read(folder + "props"), "m2w2p2");
    // The name props.writing is left out of these checks because the test itself put a directory
    // there.
    EXPECT_FALSE(fs::exists(folder + "manifest.writing"));
    EXPECT_FALSE(fs::exists(folder + "wires.writing"));
}

// Four folders are offered and one is listed. "b" lacks its props, "c" has another version and the
// manifest of "d" does not parse; none of them may stop the others from being read.
TEST_F(SandboxSaveFolder, TheListShowsOnlyCompleteSavesOfThisVersion) {
    // Writes a save folder by hand, without wires, and returns its path with a closing slash. Each
    // stream is a temporary that closes at the end of its statement, so the files are complete
    // before they are read.
    auto make = [&](const std::string& name, const std::string& manifest, bool props) {
        const std::string folder = Sandbox_SaveLoad::GameSavePath() + name + "/";
        fs::create_directories(folder);
        std::ofstream(folder + "manifest") << manifest;
        if (props) std::ofstream(folder + "props") << R"({"AllProps":[]})";
        return folder;
    };
    const std::string good =
        make("a", R"({"Name":"Good","Version":"1.0","IconName":"../../escape.png"})", true);
    make("b", R"({"Name":"NoProps","Version":"1.0"})", false);
    make("c", R"({"Name":"Future","Version":"2.0"})", true);
    make("d", "garbage", true);
    // The folders are passed without a closing slash, yet the FolderPath checked below must have
    // one, since file names are appended to it directly.
    const auto manifests = Sandbox_SaveLoad::LoadManifests(
        {good.substr(0, good.size() - 1), Sandbox_SaveLoad::GameSavePath() + "b",
         Sandbox_SaveLoad::GameSavePath() + "c", Sandbox_SaveLoad::GameSavePath() + "d"});
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0].Name, "Good");
    EXPECT_EQ(manifests[0].FolderPath, good);
    const Sandbox_LoadedSave save(manifests[0]);
    EXPECT_TRUE(save.PropsData());
    // Missing wires do not keep a save out of the list; they are reported by this flag.
    EXPECT_FALSE(save.WiresExist);
    EXPECT_EQ(save.IconPath(), "") << "an icon name that leaves the folder shows the default picture";
    EXPECT_TRUE(Sandbox_SaveLoad::DeleteSave(save));
    EXPECT_FALSE(fs::exists(good));
}

// The folder outside holds a complete save of the right version, so nothing but the link itself
// can keep it off the list.
TEST_F(SandboxSaveFolder, NoLinkInTheSavesFolderLeadsTheListOutOfIt) {
    const std::string outside = root + "/outside/", saves = Sandbox_SaveLoad::GameSavePath();
    fs::create_directories(outside);
    std::ofstream(outside + "manifest") << R"({"Name":"Outside","Version":"1.0","IconName":"Icon.png"})";
    std::ofstream(outside + "props") << R"({"AllProps":[]})";
    std::ofstream(outside + "Icon.png") << "picture";
    // Builds a save in which the file named by `linked` is a link to the outside; an empty name
    // links none. The icon gets the props text when it is not linked, because only its path is
    // checked here.
    auto make = [&](const std::string& name, const char* linked) {
        const std::string folder = saves + name + "/";
        fs::create_directories(folder);
        for (const char* file : {"manifest", "props", "Icon.png"}) {
            if (std::string(file) == linked)
                fs::create_symlink(outside + file, folder + file);
            else if (std::string(file) == "manifest")
                std::ofstream(folder + file)
                    << R"({"Name":")" + name + R"(","Version":"1.0","IconName":"Icon.png"})";
            else
                std::ofstream(folder + file) << R"({"AllProps":[]})";
        }
    };
    make("Home", "");
    make("LinkedManifest", "manifest");
    make("LinkedProps", "props");
    make("LinkedIcon", "Icon.png");
    fs::create_directory_symlink(outside, saves + "LinkedFolder");

    Sandbox_SaveLoad& saver = SceneObject::Create("Saver").AddComponent<Sandbox_SaveLoad>();
    saver.UpdateManifestListDatabase(nullptr);
    saver.UpdateLoadedSavedGames();
    std::vector<std::string> listed = saver.ListedNames;
    // The order in which a directory lists its entries is not fixed, so the names are sorted
    // before the comparison.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Home", "LinkedIcon"}));
    // A linked icon costs the save its picture, not its place in the list: the path must be empty
    // for LinkedIcon and filled for Home.
    for (const Sandbox_LoadedSave& save : saver.LastLoadadedGames)
        EXPECT_EQ(save.IconPath().empty(), save.Manifest.Name == "LinkedIcon") << *save.Manifest.Name;
    Runtime::Get().DestroyImmediate(saver.Owner());
}

TEST_F(SandboxSaveFolder, TheSavesPictureIsAJpegBesideTheBuildAndABadOneCostsOnlyThePicture) {
    Sandbox_SaveLoad& saver = SceneObject::Create("Saver").AddComponent<Sandbox_SaveLoad>();
    // One flat colour survives JPEG almost unchanged, so the blue value in the middle can be
    // checked within 8 steps.
    Bitmap picture = Bitmap::Filled(32, 32, {30, 120, 210, 255});
    ASSERT_TRUE(saver.SaveGame("Pictured", "", nullptr, Sandbox_SaveType::AllObjects, &picture, ""));
    saver.UpdateManifestListDatabase(nullptr);
    saver.UpdateLoadedSavedGames();
    ASSERT_EQ(saver.LastLoadadedGames.size(), 1u);
    const Sandbox_LoadedSave save = saver.LastLoadadedGames[0];
    ASSERT_EQ(save.IconPath(), save.Manifest.FolderPath + "Icon.png");
    const std::string bytes = Read(save.IconPath());
    std::string error;
    Bitmap back = Bitmap::Decode({bytes.begin(), bytes.end()}, error);
    // The width is asserted first, because a failed decode would leave no pixel to look at.
    ASSERT_EQ(back.width, 32) << error;
    EXPECT_NEAR(back.At(16, 16).b, 210, 8);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF) << "the picture keeps its name but holds JPEG bytes";

    // Overwriting without a picture keeps the old one; an empty picture is logged and the save
    // still succeeds with all three files.
    const std::string folder = save.Manifest.FolderPath;
    // Passing the folder overwrites this save in place, so the old picture has to be still there
    // afterwards.
    ASSERT_TRUE(saver.SaveGame("Again", "", nullptr, Sandbox_SaveType::AllObjects, nullptr, folder));
    EXPECT_EQ(Read(folder + "Icon.png"), bytes);
    const Bitmap empty;
    EXPECT_TRUE(saver.SaveGame("Blank", "", nullptr, Sandbox_SaveType::AllObjects, &empty, folder));
    // The new name in the manifest proves that the overwrite went through in spite of the empty
    // picture.
    EXPECT_NE(Read(folder + "manifest").find("Blank"), std::string::npos);
    EXPECT_NE(Read(folder + "props"), "<missing>");
    Runtime::Get().DestroyImmediate(saver.Owner());
}

// The callback tells the page about a refusal. It must run once for the refused save and once for
// the refused listing, and not again when the save succeeds.
TEST_F(SandboxSaveFolder, WithoutTheStoragePermissionNothingIsWrittenAndThePageIsTold) {
    Sandbox_SaveLoad& saver = SceneObject::Create("Saver").AddComponent<Sandbox_SaveLoad>();
    phone::SystemBridge::Get().permissionAnswer = phone::PermissionState::Denied;
    int told = 0;
    EXPECT_FALSE(saver.SaveGame(
        "Refused", "", [&] { ++told; }, Sandbox_SaveType::AllObjects, nullptr, ""));
    int listTold = 0;
    saver.UpdateManifestListDatabase([&] { ++listTold; });
    // The bridge is shared by the whole process, so the answer is put back before the checks.
    phone::SystemBridge::Get().permissionAnswer = phone::PermissionState::Granted;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(listTold, 1);
    EXPECT_FALSE(fs::exists(Sandbox_SaveLoad::GameSavePath())) << "no folder is made";
    EXPECT_TRUE(saver.SaveGame(
        "Granted", "", [&] { ++told; }, Sandbox_SaveType::AllObjects, nullptr, ""));
    EXPECT_EQ(told, 1);
    Runtime::Get().DestroyImmediate(saver.Owner());
}

TEST(SandboxSave, SavesLiveInTheGamesOwnDataFolder) {
    // Two players on one machine each have their folder (--data-dir); the saves must follow it, not
    // the user's default folder.
    const std::string before = Application::DataFolder();
    const std::string folder =
        (fs::temp_directory_path() / ("vantrel-sandbox-data-" + std::to_string(getpid()))).string();
    Application::SetDataFolder(folder, true);
    // An empty path drops the folder set by earlier tests, and the saver falls back to the
    // application's data folder.
    Sandbox_SaveLoad::SetDataFolderPath("");
    EXPECT_EQ(Sandbox_SaveLoad::DataFolderPath(), folder);
    // Cleared once more before the old folder returns, so later tests do not inherit this one. The
    // check above is an EXPECT, so these lines run even if it fails.
    Sandbox_SaveLoad::SetDataFolderPath("");
    Application::SetDataFolder(before, true);
}

}  // namespace
}  // namespace vantrel::test
