#!/usr/bin/env bash
# Compares `zelt image` with ImageMagick and the codecs' own tools on pictures made at run
# time: sizes against `identify` (progressive and EXIF JPEGs, OS/2 and top-down BMPs, PCX, an
# ICO whose first entry is 256 pixels, PNG, GIF), decoded JPEG pixels against `djpeg`, our PNGs
# through `pngcheck -v`, lossless round trips through `compare -metric AE`, our GIF's
# transparent index through `giftext`, our JPEG quality through `identify %Q`; then bad input.
set -u
fail() { echo "image_compare: $*" >&2; exit 1; }
for tool in identify convert compare djpeg pngcheck giftext exiftool python3; do
  command -v $tool >/dev/null || fail "$tool missing (scripts/setup installs it)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
errors=0
bad() { echo "image_compare: $*" >&2; errors=$((errors + 1)); }
same() { [ "$2" = "$3" ] || bad "$1: zelt '$2', expected '$3'"; }
ae() { compare -metric AE "$1" "$2" null: 2>&1; }

# --- pictures of every kind ---
convert -size 300x200 plasma:fractal -quality 90 base.jpg
convert base.jpg -interlace JPEG -quality 85 prog.jpg
cp base.jpg exif.jpg && exiftool -q -overwrite_original -Make=Zelt -Model=Test \
  -ThumbnailImage'<='base.jpg exif.jpg 2>/dev/null || exiftool -q -overwrite_original -Make=Zelt exif.jpg
convert base.jpg -colorspace Gray gray.jpg
convert base.jpg -resize 123x77! BMP2:os2.bmp
convert base.jpg -resize 123x77! BMP3:bottomup.bmp
python3 - <<'PY'
import struct
d = bytearray(open("bottomup.bmp", "rb").read())
off, w, h, bits = struct.unpack_from("<I", d, 10)[0], *struct.unpack_from("<iiH", d, 18)[0:2], struct.unpack_from("<H", d, 28)[0]
stride = (w * bits + 31) // 32 * 4
rows = [d[off + i * stride: off + (i + 1) * stride] for i in range(h)]
d[off:off + stride * h] = b"".join(reversed(rows))
struct.pack_into("<i", d, 22, -h)
open("topdown.bmp", "wb").write(d)
PY
convert base.jpg -resize 81x45! pic.pcx
convert -size 256x256 xc:teal -define icon:auto-resize=256,32,16 icon.ico
convert base.jpg png24:rgb.png
convert base.jpg -alpha set -channel A -evaluate set 60% +channel png32:rgba.png
convert base.jpg -depth 16 deep.png
convert base.jpg -colors 256 -interlace GIF colours256.gif
convert base.jpg +dither -colors 256 png8:palette.png
convert -size 64x48 xc:none -fill navy -draw "rectangle 8,8 40,30" png32:clear.png

# --- sizes against identify ---
for f in base.jpg prog.jpg exif.jpg gray.jpg os2.bmp bottomup.bmp topdown.bmp pic.pcx icon.ico \
         rgb.png rgba.png deep.png colours256.gif palette.png; do
  want=$(identify -format "%w x %h\n" "$f" 2>/dev/null | head -1)
  got=$("$ZELT" image size "$f" | sed 's/  .*//')
  same "size of $f" "$got" "$want"
done
got=$("$ZELT" image size --json os2.bmp icon.ico | python3 -c \
  'import json,sys; print(" ".join("%d,%d" % (r["width"], r["height"]) for r in json.load(sys.stdin)))')
same "json sizes" "$got" "123,77 256,256"

# Crafted JPEGs whose marker walk must end: zero length, a length running past the end, only
# fill bytes. No size is found and the command says so at once.
printf '\xff\xd8\xff\xe0\x00\x00\xff\xc0\x00\x11\x08\x00\x10\x00\x10' > zero.jpg
printf '\xff\xd8\xff\xe1\xff\xf0abc' > past.jpg
printf '\xff\xd8\xff\xff\xff\xff\xff\xff' > fill.jpg
for f in zero.jpg past.jpg fill.jpg; do
  timeout 10 "$ZELT" image size "$f" >/dev/null 2>err.txt
  st=$?
  [ $st -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] || bad "crafted $f: status $st, $(wc -l < err.txt) error lines"
done

# --- JPEG pixels against djpeg ---
for f in base.jpg prog.jpg exif.jpg gray.jpg; do
  "$ZELT" image save "$f" "dec_$f.png" || bad "save $f failed"
  djpeg -ppm "$f" > "ref_$f.ppm"
  [ "$f" = gray.jpg ] && djpeg -rgb -ppm "$f" > "ref_$f.ppm" 2>/dev/null
  same "djpeg pixels of $f" "$(ae "ref_$f.ppm" "dec_$f.png")" 0
done

# --- our PNGs through pngcheck; lossless round trips ---
for setting in "rgb.png:6:on" "rgba.png:0:on" "rgba.png:9:off" "palette.png:6:on" "deep.png:3:on"; do
  IFS=: read -r src level tr <<< "$setting"
  out="out_${src%.png}_$level$tr.png"
  "$ZELT" image save "$src" "$out" --level "$level" --transparency "$tr" || bad "save $out failed"
  pngcheck -v "$out" > check.txt 2>&1 || { bad "pngcheck rejects $out"; cat check.txt >&2; }
  grep -q "No errors detected" check.txt || bad "pngcheck: no clean verdict for $out"
done
for f in rgb.png rgba.png palette.png os2.bmp bottomup.bmp topdown.bmp colours256.gif; do
  ext=${f##*.}
  "$ZELT" image save "$f" "round_$f" || bad "save round_$f failed"
  same "round trip of $f" "$(ae "$f" "round_$f")" 0
done
# A transparent picture written as BMP keeps its alpha channel.
"$ZELT" image save clear.png clear.bmp && same "BMP with alpha" "$(ae clear.png clear.bmp)" 0
# More than 256 colours to GIF: quantised to a 256-entry palette.
"$ZELT" image save base.jpg many.gif && same "quantised colours" "$(identify -format %k many.gif)" \
  "$(identify -format %k many.gif | awk '$1 <= 256')"
# 16-bit PNG read as 8 bits per channel: within one step of ImageMagick's own reduction.
"$ZELT" image save deep.png deep8.png && convert deep.png -depth 8 png24:deep_ref.png &&
  same "16-bit PNG" "$(compare -metric AE -fuzz 0.5% deep_ref.png deep8.png null: 2>&1)" 0

# --- transparency switches ---
"$ZELT" image save clear.png clear.gif
idx=$(giftext clear.gif | awk '/Transparent Index:/ {print $3}')
[ -n "$idx" ] || bad "giftext shows no transparent index"
pal=$(python3 -c "
d=open('clear.gif','rb').read(); n=2**((d[10]&7)+1); i=$idx
print('%d' % i if i < n else 'out')" 2>/dev/null)
same "transparent index within the palette" "$pal" "$idx"
same "corner alpha" "$(convert clear.gif -format '%[fx:int(255*p{0,0}.a)]' info:)" 0
"$ZELT" image save clear.png opaque.gif --transparency off
giftext opaque.gif | grep -q "Transparent Index" && bad "transparency off still wrote a transparent index"
"$ZELT" image save clear.png opaque.png --transparency off
same "opaque PNG channels" "$(identify -format '%[channels]' opaque.png)" srgb
same "kept PNG channels" "$(identify -format '%[channels]' out_rgba_0on.png)" srgba

# --- JPEG quality ---
for q in 100 75 50; do
  "$ZELT" image save rgb.png "q$q.jpg" --quality "$q"
  same "quality $q" "$(identify -format %Q "q$q.jpg")" "$q"
done
"$ZELT" image save rgb.png qdefault.jpg && same "default quality" "$(identify -format %Q qdefault.jpg)" 100

# --- bad input: exit 1, one line on stderr, nothing written, nothing read changed ---
printf 'just text\n' > note.png
cp base.jpg keep.jpg && sum_before=$(md5sum keep.jpg)
head -c 999 base.jpg > cut.jpg
for args in "note.png x.png" "cut.jpg x.png" "keep.jpg missing/dir/x.png" "keep.jpg x.tga" \
            "absent.png x.png" "keep.jpg keep.jpg"; do
  # shellcheck disable=SC2086
  "$ZELT" image save $args >/dev/null 2>err.txt
  st=$?
  [ $st -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] || bad "save $args: status $st, $(wc -l < err.txt) error lines"
  [ -e x.png ] || [ -e x.tga ] && bad "save $args left a file"
  rm -f x.png x.tga
done
ls ./*.zelt-tmp missing 2>/dev/null && bad "temporary files left"
same "input untouched" "$(md5sum keep.jpg)" "$sum_before"
"$ZELT" image save keep.jpg x.png --quality 101 2>/dev/null; same "quality range" $? 2
"$ZELT" image save keep.jpg x.png --transparency maybe 2>/dev/null; same "switch values" $? 2
"$ZELT" image size note.txt 2>/dev/null; same "size of a text file" $? 1

# --- the Windows build's codecs (cross-built from Debian's sources) give the same pixels ---
if [ -n "${ZELT_WIN:-}" ]; then
  # shellcheck disable=SC2086
  $ZELT_WIN image save prog.jpg win_prog.png >/dev/null 2>&1 || bad "zelt.exe image save failed"
  same "zelt.exe JPEG pixels" "$(ae "ref_prog.jpg.ppm" win_prog.png)" 0
  # shellcheck disable=SC2086
  $ZELT_WIN image save rgba.png win.gif >/dev/null 2>&1 && $ZELT_WIN image save win.gif win.png >/dev/null 2>&1 ||
    bad "zelt.exe GIF round trip failed"
fi

[ $errors -eq 0 ] || fail "$errors differences"
echo "image_compare: all checks agree"
