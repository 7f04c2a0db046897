#!/usr/bin/env bash
# Draws the four bitmaps of the Convert button (normal, pressed, focused,
# disabled) beside this script: a tall button face with an arrow pointing
# from the input side to the output side and the word "Convert" written
# upwards. 36 x 142 pixels, the button's 25 x 88 dialog units in the pages'
# 8-point font. Needs ImageMagick and the DejaVu fonts; run it again after
# changing the picture.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

W=36
H=142
FACE='#C0C0C0'
ARROW_Y=33  # middle of the arrow
WORD_Y=51   # top of the word

# draw NAME INK BEVEL(raised|sunken|flat) SHIFT FOCUS(yes|no)
draw() {
    local name=$1 ink=$2 bevel=$3 shift=$4 focus=$5
    local outer_light='#FFFFFF' outer_dark='#000000' inner_light=$FACE inner_dark='#808080'
    if [ "$bevel" = sunken ]; then
        outer_light='#000000' outer_dark='#FFFFFF' inner_light='#808080' inner_dark=$FACE
    fi
    local x=$((W / 2 + shift)) y=$((ARROW_Y + shift))
    local arrow="polygon $((x - 10)),$((y - 4)) $((x + 1)),$((y - 4)) $((x + 1)),$((y - 10)) $((x + 11)),$y"
    arrow+=" $((x + 1)),$((y + 10)) $((x + 1)),$((y + 4)) $((x - 10)),$((y + 4))"
    local face=(-size ${W}x${H} "xc:$FACE" -fill none
        -stroke "$outer_dark" -draw "line 0,$((H - 1)) $((W - 1)),$((H - 1))" -draw "line $((W - 1)),0 $((W - 1)),$((H - 1))"
        -stroke "$outer_light" -draw "line 0,0 $((W - 2)),0" -draw "line 0,0 0,$((H - 2))"
        -stroke "$inner_dark" -draw "line 1,$((H - 2)) $((W - 2)),$((H - 2))" -draw "line $((W - 2)),1 $((W - 2)),$((H - 2))"
        -stroke "$inner_light" -draw "line 1,1 $((W - 3)),1" -draw "line 1,1 1,$((H - 3))"
        -stroke none)
    # A disabled button shows its picture grey over a white shadow.
    [ "$bevel" = flat ] && face+=(-fill '#FFFFFF' -draw "translate 1,1 $arrow")
    face+=(-fill "$ink" -draw "$arrow")
    convert "${face[@]}" "$work/face.png"
    local word=(-background none -font DejaVu-Sans-Bold -pointsize 15 label:Convert -rotate -90 +repage)
    convert -fill "$ink" "${word[@]}" "$work/word.png"
    local layers=("$work/face.png")
    if [ "$bevel" = flat ]; then
        convert -fill '#FFFFFF' "${word[@]}" "$work/shadow.png"
        layers+=("$work/shadow.png" -gravity north -geometry +$((shift + 1))+$((WORD_Y + shift + 1)) -composite)
    fi
    layers+=("$work/word.png" -gravity north -geometry +${shift}+$((WORD_Y + shift)) -composite)
    [ "$focus" = yes ] && layers+=(-gravity none -fill none -stroke '#000000' -draw "rectangle 4,4 $((W - 5)),$((H - 5))")
    convert "${layers[@]}" -background "$FACE" -flatten -type TrueColor "BMP3:$out/convert_$name.bmp"
}

draw up '#000080' raised 0 no
draw down '#000080' sunken 1 no
draw focus '#000080' raised 0 yes
draw disabled '#808080' flat 0 no
