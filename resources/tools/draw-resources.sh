#!/bin/sh
# Draws the window's pictures (banner, picture buttons, toolbar icons, program icon) into
# resources/ with ImageMagick, and the program icon's theme sizes into packaging/linux/icons/.
# The PNGs are committed; run this again only to change them:
#   sh resources/tools/draw-resources.sh
# Needs ImageMagick 6 (convert), rsvg-convert and the fonts DejaVu Sans and Droid Sans Fallback.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
icons="$here/icons"
pictures="$here/pictures"
mkdir -p "$icons" "$pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

latin_bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
latin=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
chinese=/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf

# The palette: navy, blue, light blue, pale blue; greys for bodies and disabled states.
navy='#1b3557'
blue='#2f6db5'
sky='#6fa3dd'
pale='#dce8f5'
grey='#6b7b8c'
silver='#c9d2dc'
red='#d0493b'

# The Code 39 modules of "VENNORY" (vennory encode VENNORY): the banner's bars are a real
# symbol, not decoration that merely looks like one.
modules='00010010110110101001101010110110101100101010101101001101010110100110110101101001011010101100101100101101010100101101101000'

# Draws the bars of $modules into a ImageMagick draw list: one rectangle per run of "1",
# module width $1 pixels, from x=$2, rows $3..$4.
bars() {
    awk -v m="$modules" -v w="$1" -v x0="$2" -v y0="$3" -v y1="$4" 'BEGIN {
        n = length(m); i = 1; out = "";
        while (i <= n) {
            if (substr(m, i, 1) == "1") {
                j = i; while (j <= n && substr(m, j, 1) == "1") j++;
                out = out sprintf("rectangle %d,%d %d,%d ", x0 + (i - 1) * w, y0, x0 + (j - 1) * w - 1, y1);
                i = j;
            } else i++;
        }
        print out;
    }'
}

# ---------------------------------------------------------------- banner 827 x 74
convert -size 74x827 gradient:"#21446e"-"#142a47" -rotate 90 "$work/banner-base.png"
convert "$work/banner-base.png" \
    \( -size 827x74 gradient:'rgba(255,255,255,0.10)'-'rgba(255,255,255,0)' \) -compose over -composite \
    -fill "$sky" -draw "rectangle 0,71 826,73" \
    -fill 'rgba(255,255,255,0.13)' -draw "$(bars 2 520 8 40)" \
    -fill white -draw "roundrectangle 16,14 62,58 6,6" \
    -fill "$navy" -draw "rectangle 22,20 24,46 rectangle 28,20 28,46 rectangle 31,20 34,46 rectangle 38,20 38,46 rectangle 41,20 42,46 rectangle 46,20 49,46 rectangle 52,20 52,46 rectangle 55,20 56,46" \
    -font "$latin" -pointsize 7 -fill "$navy" -annotate +24+55 "5.0" \
    -font "$latin_bold" -pointsize 30 -fill white -annotate +76+42 "Vennory" \
    -font "$latin" -pointsize 10 -fill '#b9d1ec' -annotate +79+61 "Code 39" \
    -font "$chinese" -pointsize 13 -fill '#b9d1ec' -annotate +128+62 "条码标签批量制作与打印" \
    "$pictures/banner.png"

# ---------------------------------------------------------------- picture buttons 152 x 32
# $1 name, $2 caption, $3 glyph draw list (white, on the left), $4 top, $5 bottom, $6 border,
# $7 text colour, $8 offset of the content (1 when pressed)
button() {
    convert -size 152x32 xc:none \
        \( -size 150x30 gradient:"$4"-"$5" \
           \( -size 150x30 xc:none -fill white -draw "roundrectangle 0,0 149,29 5,5" \) \
           -compose copyopacity -composite \) -geometry +1+1 -compose over -composite \
        -fill none -stroke "$6" -strokewidth 1 -draw "roundrectangle 0.5,0.5 151.5,31.5 6,6" \
        -stroke 'rgba(255,255,255,0.35)' -draw "line 7,1.5 144,1.5" -stroke none \
        -fill "$7" -draw "translate $8,$8 $3" \
        -font "$chinese" -pointsize 15 -fill "$7" -gravity west -annotate "+$((44 + $8))+$((0 + $8))" "$2" \
        "$pictures/$1.png"
}

serial_glyph="rectangle 14,8 34,10 rectangle 14,14 34,16 rectangle 14,20 34,22 rectangle 10,8 11,10 rectangle 10,14 11,16 rectangle 10,20 11,22"
labels_glyph="rectangle 10,7 11,24 rectangle 14,7 14,24 rectangle 17,7 19,24 rectangle 22,7 22,24 rectangle 25,7 26,24 rectangle 29,7 29,24 rectangle 32,7 34,24"

for state in normal hover pressed disabled; do
    case $state in
    normal)   top='#3f87d9'; bottom='#245c9e'; border='#1c4a80'; text=white; shift=0; suffix= ;;
    hover)    top='#58a0ec'; bottom='#2d6bb3'; border='#1f5290'; text=white; shift=0; suffix=-hover ;;
    pressed)  top='#225795'; bottom='#2f6db5'; border='#173d69'; text='#e8f1fb'; shift=1; suffix=-pressed ;;
    disabled) top='#d7dde4'; bottom='#bcc5cf'; border='#a7b1bc'; text='#f4f6f8'; shift=0; suffix=-disabled ;;
    esac
    button "generate-serial$suffix" "生成流水数据" "$serial_glyph" "$top" "$bottom" "$border" "$text" "$shift"
    button "generate-labels$suffix" "生成条形码" "$labels_glyph" "$top" "$bottom" "$border" "$text" "$shift"
done

# ---------------------------------------------------------------- toolbar icons
# Drawn on a 64-pixel grid (lines 4 pixels wide) and averaged down to 32 and 16, so that
# every edge lands on the small grid.
icon() {
    name=$1; shift
    convert -size 64x64 xc:none "$@" "$work/$name-64.png"
    convert "$work/$name-64.png" -filter Box -resize 32x32 "$icons/$name-32.png"
    convert "$work/$name-64.png" -filter Box -resize 16x16 "$icons/$name-16.png"
}

icon open \
    -fill "$blue" -draw "roundrectangle 4,12 28,24 3,3" \
    -fill "$blue" -draw "roundrectangle 4,16 56,56 3,3" \
    -fill "$pale" -draw "rectangle 12,20 52,32" \
    -fill "$sky" -draw "polygon 12,28 60,28 52,56 4,56"

icon save \
    -fill "$blue" -draw "roundrectangle 4,4 59,59 5,5" \
    -fill white -draw "rectangle 14,8 49,27" \
    -fill "$silver" -draw "rectangle 18,13 45,15 rectangle 18,19 45,21" \
    -fill "$navy" -draw "rectangle 16,36 47,59" \
    -fill "$silver" -draw "rectangle 36,40 43,55"

icon delete \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 6,6 45,57" -stroke none \
    -fill "$silver" -draw "rectangle 14,16 37,19 rectangle 14,26 37,29 rectangle 14,36 29,39" \
    -fill "$red" -draw "circle 46,46 46,30" \
    -stroke white -strokewidth 5 -draw "line 40,40 52,52 line 52,40 40,52"

icon clear \
    -fill "$blue" -draw "polygon 28,8 58,38 36,60 6,30" \
    -fill "$pale" -draw "polygon 6,30 20,16 50,46 36,60" \
    -fill "$grey" -draw "rectangle 8,59 59,61" \
    -stroke "$navy" -strokewidth 3 -fill none -draw "polygon 28,8 58,38 36,60 6,30"

icon preview \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 6,4 41,53" -stroke none \
    -fill "$silver" -draw "rectangle 13,12 33,15 rectangle 13,20 29,23 rectangle 13,28 25,31" \
    -stroke "$navy" -strokewidth 8 -draw "line 46,46 58,58" \
    -fill 'rgba(220,232,245,0.85)' -stroke "$blue" -strokewidth 5 -draw "circle 36,36 36,22"

icon print \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 16,4 47,24" -stroke none \
    -fill "$grey" -draw "roundrectangle 4,20 59,48 5,5" \
    -fill "$silver" -draw "rectangle 4,28 59,30" \
    -fill "#7ee07e" -draw "rectangle 48,34 52,37" \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 16,38 47,59" -stroke none \
    -fill "$silver" -draw "rectangle 22,46 41,48 rectangle 22,52 35,54"

icon export \
    -fill "$pale" -stroke "$grey" -strokewidth 4 -draw "polyline 6,30 6,58 57,58 57,30" -stroke none \
    -fill "$blue" -draw "polygon 32,4 50,22 38,22 38,42 26,42 26,22 14,22"

icon data \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 4,8 59,55" -stroke none \
    -fill "$blue" -draw "rectangle 6,10 57,21" \
    -fill "$silver" -draw "rectangle 6,32 57,33 rectangle 6,43 57,44 rectangle 22,22 23,53 rectangle 40,22 41,53" \
    -fill white -draw "rectangle 22,10 23,21 rectangle 40,10 41,21"

icon layout \
    -fill white -stroke "$grey" -strokewidth 4 -draw "rectangle 6,4 57,59" -stroke none \
    -fill "$navy" -draw "rectangle 12,10 13,26 rectangle 16,10 17,26 rectangle 20,10 23,26 rectangle 26,10 27,26" \
    -fill "$navy" -draw "rectangle 36,10 37,26 rectangle 40,10 43,26 rectangle 46,10 47,26 rectangle 50,10 51,26" \
    -fill "$navy" -draw "rectangle 12,36 15,52 rectangle 18,36 19,52 rectangle 22,36 23,52 rectangle 26,36 27,52" \
    -fill "$navy" -draw "rectangle 36,36 37,52 rectangle 40,36 41,52 rectangle 44,36 47,52 rectangle 50,36 51,52" \
    -fill "$sky" -draw "rectangle 8,30 55,31"

icon help \
    -fill "$blue" -draw "circle 32,32 32,4" \
    -fill white -font "$latin_bold" -pointsize 44 -gravity center -annotate +0+1 "?"

# Eight teeth around a hub, the hub's hole open.
icon settings \
    -fill "$blue" -draw "polygon 52,26 61,27 61,36 52,37 polygon 50,42 56,49 49,56 42,50 polygon 37,52 36,61 27,61 26,52 polygon 21,50 14,56 7,49 13,42" \
    -fill "$blue" -draw "polygon 11,37 2,36 2,27 11,26 polygon 13,21 7,14 14,7 21,13 polygon 26,11 27,2 36,2 37,11 polygon 42,13 49,7 56,14 50,21" \
    -fill "$blue" -draw "circle 31.5,31.5 31.5,8" \
    -fill "$navy" -draw "circle 31.5,31.5 31.5,18" \
    -fill "$pale" -draw "circle 31.5,31.5 31.5,22"

# ---------------------------------------------------------------- program icon
# Drawn once as SVG (packaging/linux/vennory.svg); the window's icon and the icon theme's
# sizes are rendered from it with rsvg-convert (librsvg2-bin), so that they never differ.
svg="$here/../packaging/linux/vennory.svg"
rsvg-convert -w 64 -h 64 "$svg" -o "$pictures/vennory.png"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$here/../packaging/linux/icons/$size"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$here/../packaging/linux/icons/$size/vennory.png"
done

echo "pictures written to $pictures and $icons"
