#!/bin/sh
# Draws every committed picture of the content again from its models: the sprite cache's defaults,
# quality backgrounds and level badges, the item icons, and the map and mode pictures.
#   tools/icons/render-pictures.sh [BUILD_FOLDER]
# The item table it prints belongs in content/core/SpriteDatabase.yaml.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
icons=${1:-$root/build}/bin/vantrel-icons
content=$root/content
out=$content/core/icons
mkdir -p "$out"
export VANTREL_CONTENT="$content"
for quality in Standard IndustrialClass Special Limited Secret Arcane ExtraRare; do
    "$icons" --size 128 --front core/pictures/Background_$quality "$out/Background_$quality.png"
    "$icons" --size 128 --front core/pictures/Level_$quality "$out/Level_$quality.png"
done
"$icons" --size 256 --front core/pictures/DefaultAvatar "$out/DefaultAvatar.png"
# The default loading pictures of wide and tall screens. The square default is the avatar picture:
# square pictures are players' avatars and save icons, and no window is square.
for shape in "2x1 1024 512" "1x2 512 1024"; do
    set -- $shape
    "$icons" --size "$2" --height "$3" --sky --direction -1,-0.3,1 --zoom 5 core/pictures/Landscape \
        "$out/Default$1.png"
done
# Items without a model of their own are drawn from the weapons' third-person models.
"$icons" --items "$content" --models weapons/third/ || echo "some items have no model yet" >&2
"$icons" --maps "$content" || echo "no map scenes yet" >&2
# The "any mode" and "any map" cards of the room pages.
"$icons" --size 512 --height 256 --sky --zoom 1.4 --direction -0.4,-0.6,1 appearance/pictures/AnyChoice \
    "$content/menu/pictures/AnyMap.png"
"$icons" --size 512 --height 256 --sky --zoom 1.4 --direction 0.5,-0.5,1 appearance/pictures/AnyChoice \
    "$content/menu/pictures/AnyMode.png"
