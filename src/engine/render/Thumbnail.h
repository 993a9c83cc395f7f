#pragma once
// Pictures of models for item icons and map previews, drawn off screen from a template or a scene.
#include "base/Math.h"
#include "engine/render/Bitmap.h"

namespace vantrel {

class SceneObject;

/// How a picture is framed: the model fills the square, seen from `direction`, on a clear background.
struct ThumbnailSettings {
    int size = 256;
    int height = 0;                   ///< 0: square; else the picture is `size` wide and this high
    Vector3 direction{-1, -0.8f, 1};  ///< the way the camera looks
    float fieldOfView = 30;
    bool sky = false;  ///< false: a transparent background for icons
    float zoom = 1;    ///< above 1 the camera comes closer than the framing, for wide scenes
};

/// Copies the object (a template's prototype or a live one), frames the copy's renderers and draws it
/// alone; the copy is gone before this returns. Empty without a drawing context.
Bitmap RenderThumbnail(const SceneObject& original, const ThumbnailSettings& settings = {});

/// Frames every visible renderer of the live scenes and draws them all, for a map's picture.
Bitmap RenderScenePicture(const ThumbnailSettings& settings);
/// The live scenes seen from that pose, as a map's own overview camera sees them.
Bitmap RenderScenePicture(const ThumbnailSettings& settings, Vector3 position, Quaternion rotation);

}  // namespace vantrel
