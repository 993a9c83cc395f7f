// vantrel-icons: draws the game's pictures from its models, off screen.
//   vantrel-icons [--size PIXELS] [--height PIXELS] [--sky] [--front] TEMPLATE OUT.png
//       one template's models alone, framed to fill the picture; --front looks straight along z,
//       --direction X,Y,Z another way, and --zoom F comes F times closer
//   vantrel-icons --items FOLDER [--models PREFIX]
//       an icon of every item and skin of the catalogues, drawn from the item's model, into
//       FOLDER/items/icons/<item>_<skin>.png; prints the sprite table's entries. An item whose model
//       is missing is drawn from PREFIX<item> when that template exists.
//   vantrel-icons --maps FOLDER
//       every map scene that the game modes list, into the picture paths of its record (square,
//       wide, tall, their small forms and the blurred wide one) below FOLDER, and the mode's own
//       pictures from its first map; a map's object tagged CameraDefaultPoint gives the view
// The content is found as the game finds it (VANTREL_CONTENT first).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/render/Thumbnail.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "game/core/AppearanceDB.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

int Usage() {
    std::fprintf(stderr,
                 "usage: vantrel-icons [--size PIXELS] [--height PIXELS] [--sky] [--front]\n"
                 "                     [--direction X,Y,Z] [--zoom F] TEMPLATE OUT.png\n"
                 "       vantrel-icons --items FOLDER [--models PREFIX]\n"
                 "       vantrel-icons --maps FOLDER\n");
    return 2;
}

// On a clear background, an icon whose every pixel is clear shows nothing.
bool AnythingDrawn(const Bitmap& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y).a != 0) return true;
    return false;
}

bool Save(const Bitmap& picture, const fs::path& out) {
    std::error_code error;
    fs::create_directories(out.parent_path(), error);
    if (picture.Empty() || !picture.SavePng(out.string())) {
        std::fprintf(stderr, "vantrel-icons: could not write %s\n", out.c_str());
        return false;
    }
    return true;
}

/// A content path as the designers write it, without the picture's extension, under `folder`.
fs::path PictureFile(const fs::path& folder, const std::string& path) {
    return folder / (path + ".png");
}

int Items(const fs::path& folder, const std::string& modelPrefix) {
    ThumbnailSettings settings;
    settings.size = 256;
    int failures = 0;
    std::printf("ItemSpriteDatabase:\n");
    for (const std::string& key : Content::Keys(ObjectInPool::CatalogueFolder)) {
        if (Content::KindOf(key) != Content::FileKind::Asset) continue;
        const AppearanceDB* catalogue = Resources::Load<AppearanceDB>(key);
        if (!catalogue) continue;
        for (const MenuWeaponInfo& item : catalogue->DB)
            for (const SkinPack& skin : item.SkinPacks) {
                // A skin may have a model of its own, named after the item's with the skin's name.
                const SceneObject* model = Resources::LoadTemplate(item.SpawnObject + "_" + skin.SaveName);
                if (!model) model = Resources::LoadTemplate(item.SpawnObject);
                if (!model && !modelPrefix.empty() && Content::Has(modelPrefix + item.SaveName))
                    model = Resources::LoadTemplate(modelPrefix + item.SaveName);
                if (!model) {
                    std::fprintf(stderr, "vantrel-icons: %s has no model %s\n", item.SaveName.c_str(),
                                 item.SpawnObject.c_str());
                    ++failures;
                    continue;
                }
                const std::string path = "items/icons/" + item.SaveName + "_" + skin.SaveName;
                Bitmap picture = RenderThumbnail(*model, settings);
                if (!AnythingDrawn(picture)) continue;  // an empty entry ("None") keeps no icon
                if (!Save(picture, PictureFile(folder, path))) return 1;
                std::printf("  - {ItemName: \"%s\", SkinName: \"%s\", Icon: %s}\n", item.SaveName.c_str(),
                            skin.SaveName.c_str(), path.c_str());
            }
    }
    return failures ? 1 : 0;
}

/// The three shapes of a map or mode picture, each also small, and the wide one blurred.
struct PicturePaths {
    std::string square, wide, tall, squareSmall, wideSmall, tallSmall;
};

/// The map's own overview, when it has an object tagged for it; else the whole map framed.
Bitmap ScenePicture(const ThumbnailSettings& settings) {
    for (SceneObject* view : Runtime::Get().FindWithTag("CameraDefaultPoint")) {
        ThumbnailSettings own = settings;
        own.fieldOfView = 60;
        return RenderScenePicture(own, view->GetTransform().Position(), view->GetTransform().Rotation());
    }
    return RenderScenePicture(settings);
}

bool DrawPictures(const fs::path& folder, const PicturePaths& paths) {
    ThumbnailSettings settings;
    settings.sky = true;
    settings.direction = {-1, -0.55f, 1.1f};
    settings.fieldOfView = 40;
    struct Shape {
        const std::string& path;
        const std::string& small;
        int width, height;
    };
    for (const Shape& shape :
         {Shape{paths.square, paths.squareSmall, 256, 256}, Shape{paths.wide, paths.wideSmall, 512, 256},
          Shape{paths.tall, paths.tallSmall, 256, 512}}) {
        if (shape.path.empty()) continue;
        settings.size = shape.width;
        settings.height = shape.height;
        Bitmap picture = ScenePicture(settings);
        if (picture.Empty()) return false;
        if (!Save(picture, PictureFile(folder, shape.path))) return false;
        if (!shape.small.empty() && !Save(picture.Shrunk(2), PictureFile(folder, shape.small))) return false;
        if (&shape.path == &paths.wide &&
            !Save(picture.Shrunk(2).Blurred(3), PictureFile(folder, shape.path + "_Blured")))
            return false;
    }
    return true;
}

int Maps(const fs::path& folder) {
    const GamemodesDB* modes = Resources::Load<GamemodesDB>("modes/GamemodesDB");
    if (!modes) {
        std::fprintf(stderr, "vantrel-icons: the game modes were not found\n");
        return 1;
    }
    int drawn = 0;
    for (const Ref<GamemodeDB>& modeRef : modes->AllGamemodes) {
        GamemodeDB* mode = modeRef.Get();
        if (!mode) continue;
        bool modeDrawn = false;
        for (const GamemodeMapDB& map : mode->Maps) {
            if (Content::SceneKey(map.GlobalName).empty()) {
                std::fprintf(stderr, "vantrel-icons: no scene %s yet\n", map.GlobalName.c_str());
                continue;
            }
            Runtime::Get().Reset();
            if (!Builder::BuildScene(map.GlobalName)) {
                std::fprintf(stderr, "vantrel-icons: the scene %s does not build\n", map.GlobalName.c_str());
                continue;
            }
            // One frame, so that whatever the map places or generates when it starts is there.
            Runtime::Get().Frame(1.0 / 60.0);
            if (!DrawPictures(folder,
                              {map.Icon1x1_Path, map.Icon2x1_Path, map.Icon1x2_Path, map.Icon1x1_Path_Small,
                               map.Icon2x1_Path_Small, map.Icon1x2_Path_Small}))
                return 1;
            ++drawn;
            if (!modeDrawn) {
                if (!DrawPictures(folder, {mode->Icon1x1_Path, mode->Icon2x1_Path, mode->Icon1x2_Path,
                                           mode->Icon1x1_Path_Small, mode->Icon2x1_Path_Small,
                                           mode->Icon1x2_Path_Small}))
                    return 1;
                if (!mode->Gamemode_Icon_Path.empty()) {
                    ThumbnailSettings icon;
                    icon.sky = true;
                    icon.size = 128;
                    if (!Save(RenderScenePicture(icon), PictureFile(folder, mode->Gamemode_Icon_Path)))
                        return 1;
                }
                modeDrawn = true;
            }
            std::printf("%s\n", map.GlobalName.c_str());
        }
    }
    Runtime::Get().Reset();
    return drawn ? 0 : 1;
}

int Run(int argc, char** argv) {
    ThumbnailSettings settings;
    std::string templatePath, out, items, maps, modelPrefix;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--size" || arg == "--height") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value < 8 || value > 4096) return Usage();
            (arg == "--size" ? settings.size : settings.height) = value;
        } else if (arg == "--sky") {
            settings.sky = true;
        } else if (arg == "--front") {
            settings.direction = {0, 0, 1};
        } else if (arg == "--direction" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%f,%f,%f", &settings.direction.x, &settings.direction.y,
                            &settings.direction.z) != 3)
                return Usage();
        } else if (arg == "--zoom" && i + 1 < argc) {
            settings.zoom = float(std::atof(argv[++i]));
            if (!(settings.zoom > 0 && settings.zoom <= 100)) return Usage();
        } else if (arg == "--items" && i + 1 < argc) {
            items = argv[++i];
        } else if (arg == "--models" && i + 1 < argc) {
            modelPrefix = argv[++i];
        } else if (arg == "--maps" && i + 1 < argc) {
            maps = argv[++i];
        } else if (templatePath.empty()) {
            templatePath = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty() && items.empty() && maps.empty()) return Usage();
    const std::string content = FindContent();
    if (content.empty() || !Content::Open(content)) {
        std::fprintf(stderr, "vantrel-icons: the game's content was not found; set VANTREL_CONTENT\n");
        return 1;
    }
    RegisterAllTypes();
    // Pictures are drawn off screen unless a display driver was chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings window;
    window.width = window.height = 64;
    window.hidden = true;
    window.vsync = false;
    std::string error;
    auto opened = Window::Open(window, error);
    if (!opened) {
        std::fprintf(stderr, "vantrel-icons: %s\n", error.c_str());
        return 1;
    }
    if (!items.empty()) return Items(items, modelPrefix);
    if (!maps.empty()) return Maps(maps);
    const SceneObject* prototype = Resources::LoadTemplate(templatePath);
    if (!prototype) {
        std::fprintf(stderr, "vantrel-icons: no template %s in the content\n", templatePath.c_str());
        return 1;
    }
    Bitmap picture = RenderThumbnail(*prototype, settings);
    if (!settings.sky && !AnythingDrawn(picture)) {
        std::fprintf(stderr, "vantrel-icons: template %s draws nothing\n", templatePath.c_str());
        return 1;
    }
    return Save(picture, out) ? 0 : 1;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    return vantrel::Run(argc, argv);
}
