#!/usr/bin/env bash
# A photo taken under a 90-pixel banner is the same picture as one taken with no banner:
# the whole scene at full height, 960 x 640, and each lands in the gallery.
#   photo-banner.sh DAWNMEADOW COMPARE_PICTURES SCRIPT WORK
set -euo pipefail
exe=$1 compare=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
for banner in 90 0; do
    mkdir -p "$work/$banner" "$work/photos-$banner"
    (cd "$work/$banner" &&
        "$exe" --headless --banner-height "$banner" --data-dir data --events events.jsonl --script "$script" \
            >run.log 2>&1) || { echo "photo-banner: the run under a $banner-pixel banner failed"; cat "$work/$banner/run.log"; exit 1; }
    [ -f "$work/$banner/data/Gallery/photo-0001.png" ] ||
        { echo "photo-banner: no photo reached the gallery under a $banner-pixel banner"; exit 1; }
    cp "$work/$banner/data/GalleryImageName.png" "$work/photos-$banner/photo.png"
done
# 90 of 640 pixels: the scene is squeezed to 0.859375 of its height before the photo.
grep -q '"text":"scale of scene 0.859375"' "$work/90/events.jsonl" ||
    { echo "photo-banner: the scene was never squeezed for the banner"; exit 1; }
"$compare" "$work/photos-90" "$work/photos-0" 0
