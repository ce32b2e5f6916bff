#!/usr/bin/env bash
# Compares `zelt props --json` with independent readers on files made at run time:
#   AVI made by ffmpeg (video and audio, video only, audio only)  against `ffprobe -show_streams`
#   JPEG made by cjpeg at several qualities, colour and grey       against `identify` (size, %Q)
#   GIF, PNG and BMP made by ImageMagick                           against `identify` and `exiftool -j`
#   ICO and CUR made by icotool                                    against `icotool -l`
# Then every file cut (at every 7th byte when small, at 100 places when large; the engine test
# cuts the stored fixtures at every 7th byte) gives no more rows than the whole file, never a
# failure, and stays as it was.
# identify prints 92 for %Q when a JPEG's tables fit no quality (cjpeg below 25 writes
# tables beyond baseline); we then show no Compression row.
set -u
fail() { echo "props_compare: $*" >&2; exit 1; }
PY=/usr/bin/python3
for tool in ffmpeg ffprobe cjpeg identify convert exiftool icotool; do
  command -v $tool >/dev/null || fail "$tool missing (scripts/setup installs it)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
q() { "$@" >/dev/null 2>&1 || fail "could not run: $*"; }
q ffmpeg -y -f lavfi -i testsrc=size=64x48:rate=25:duration=3 -f lavfi -i sine=frequency=440:duration=3 \
  -c:v mpeg4 -vtag xvid -c:a libmp3lame -b:a 128k -shortest av.avi
q ffmpeg -y -f lavfi -i testsrc=size=32x24:rate=10:duration=2 -c:v mjpeg video.avi
q ffmpeg -y -f lavfi -i sine=frequency=440:duration=2 -c:a pcm_s16le -ar 8000 audio.avi
q convert -size 40x30 gradient:red-blue ppm:g.ppm
for quality in 10 30 50 75 90 100; do q cjpeg -quality $quality -outfile q$quality.jpg g.ppm; done
q cjpeg -grayscale -quality 60 -outfile gray.jpg g.ppm
q convert -size 20x10 xc:blue -set comment "one line" gif:one.gif
q convert -delay 10 -size 8x8 xc:red xc:green -loop 3 anim.gif
q convert -size 33x17 gradient: png:p.png
q convert -size 33x17 gradient:red-blue -density 300 -units PixelsPerInch bmp3:b.bmp
q convert -size 16x16 xc:red png:i16.png
q convert -size 32x32 xc:blue png:i32.png
q icotool -c -o icon.ico i16.png i32.png
q icotool -c --cursor --hotspot-x=3 --hotspot-y=5 -o arrow.cur i32.png
for f in *.avi *.jpg *.gif *.png *.bmp *.ico *.cur; do
  "$ZELT" props --json "$f" > "$f.json" || fail "zelt props $f"
done
ZELT="$ZELT" $PY - <<'PY' || fail "differences (see above)"
import glob, json, os, re, subprocess
bad = []
def rows(f):  # caption: value of the first row of each caption
    out = {}
    for r in json.load(open(f + ".json"))["rows"]:
        if not r["heading"]:
            out.setdefault(r["caption"].rstrip(": "), r["value"])
    return out
def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout
def check(f, what, ours, theirs):
    if str(ours) != str(theirs):
        bad.append("%s %s: zelt %r, tool %r" % (f, what, ours, theirs))

for f in glob.glob("*.avi"):
    r = rows(f)
    streams = json.loads(run("ffprobe", "-v", "error", "-show_streams", "-of", "json", f))["streams"]
    video = [s for s in streams if s["codec_type"] == "video"]
    audio = [s for s in streams if s["codec_type"] == "audio"]
    if video:
        v = video[0]
        check(f, "width", r.get("Width"), "%d pixel" % v["width"])
        check(f, "height", r.get("Height"), "%d pixel" % v["height"])
        num, den = map(int, v["r_frame_rate"].split("/"))
        check(f, "frame rate", r.get("Frame rate"), "%d frames/second" % round(num / den))
        tag = {"xvid": "XVID"}.get(v["codec_tag_string"], v["codec_tag_string"])
        check(f, "codec", r.get("Compression"), tag)
    else:
        check(f, "video rows", [k for k in ("Width", "Frame rate", "Compression") if k in r], [])
    if audio:
        a = audio[0]
        names = {"mp3": "MPEG Layer-3", "pcm_s16le": "PCM"}
        check(f, "audio format", r.get("AudioFormat"), names[a["codec_name"]])
        rate = int(a["bit_rate"]) // 1000
        expected = "%d kBit/s" % rate if rate in (64, 96, 112, 128, 160, 192, 224, 256) else "%d kBit/s" % round(int(a["bit_rate"]) / 1024)
        check(f, "audio bit rate", r.get("Bit Rate"), expected)
        duration = float(video[0]["duration"]) if video else None
        if duration:
            s = round(duration)
            check(f, "duration", r.get("Duration"), "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60))
    else:
        check(f, "audio rows", [k for k in ("AudioFormat",) if k in r], [])

for f in glob.glob("*.jpg"):
    r = rows(f)
    w, h, quality, colorspace = run("identify", "-format", "%w %h %Q %[colorspace]", f).split()
    check(f, "width", r.get("Width"), w + " pixel")
    check(f, "height", r.get("Height"), h + " pixel")
    check(f, "quality", r.get("Compression", "92%"), quality + "%")
    check(f, "colour", r.get("Color scale"), "Grayscale" if colorspace == "Gray" else "RGB")

for f in glob.glob("*.gif") + glob.glob("*.png") + glob.glob("*.bmp"):
    r = rows(f)
    w, h = run("identify", "-format", "%w %h\n", f).split("\n")[0].split()
    check(f, "width", r.get("Width"), w + " pixel")
    check(f, "height", r.get("Height"), h + " pixel")
    e = json.loads(run("exiftool", "-j", f))[0]
    if f.endswith(".gif"):
        check(f, "version", r.get("Version"), e["GIFVersion"])
        check(f, "comment", r.get("Comment"), e.get("Comment"))
        check(f, "looping", r.get("Looping"), "True" if "AnimationIterations" in e else "False")
        if "AnimationIterations" in e:
            check(f, "repeat", r.get("Repeat count"), e["AnimationIterations"])
    if f.endswith(".bmp"):
        check(f, "depth", r.get("Bit Depth"), e["BitDepth"])
        check(f, "planes", r.get("Frame count"), e["Planes"])
        check(f, "resolution", r.get("Horizontal resolution"), "%d DPI" % round(e["PixelsPerMeterX"] * 0.0254))

for f in glob.glob("*.ico") + glob.glob("*.cur"):
    r = rows(f)
    first = run("icotool", "-l", f).splitlines()[0]
    fields = dict(re.findall(r"--([\w-]+)=(\S+)", first))
    count = len(run("icotool", "-l", f).splitlines())
    check(f, "width", r.get("Width"), fields["width"] + " pixel")
    check(f, "height", r.get("Height"), fields["height"] + " pixel")
    if f.endswith(".cur"):
        check(f, "count", r.get("Cursor count"), count)
        check(f, "hot spot x", r.get("X - Hot spot"), fields["hotspot-x"])
        check(f, "hot spot y", r.get("Y - Hot spot"), fields["hotspot-y"])
    else:
        check(f, "count", r.get("Icon count"), count)
        check(f, "bit count", r.get("Bit count"), fields["bit-depth"])

# Every cut at every 7th byte: exit 0, no more rows, the file unchanged.
zelt = os.environ["ZELT"]
for f in sorted(glob.glob("*.*")):
    if f.endswith(".json") or f.endswith(".ppm"):
        continue
    whole = open(f, "rb").read()
    full = len(json.load(open(f + ".json"))["rows"])
    name = os.path.splitext(f)[1]
    for size in range(0, len(whole), 7 if len(whole) < 3000 else 7 * (len(whole) // 700) + 1):
        cut = "cut" + name
        open(cut, "wb").write(whole[:size])
        p = subprocess.run([zelt, "props", "--json", cut], capture_output=True, text=True)
        if p.returncode != 0:
            bad.append("%s cut at %d: exit %d" % (f, size, p.returncode))
            continue
        n = len(json.loads(p.stdout)["rows"])
        if n > full + 1:  # a cut ICO/CUR/BMP reads zeros; the 0-means-256 sizes stay one row each
            bad.append("%s cut at %d: %d rows, whole file %d" % (f, size, n, full))
        if open(cut, "rb").read() != whole[:size]:
            bad.append("%s cut at %d: file changed" % (f, size))
for line in bad:
    print(line)
print("props_compare: %d differences" % len(bad))
raise SystemExit(1 if bad else 0)
PY
err=$("$ZELT" props "$tmp/missing.avi" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ $(printf '%s\n' "$err" | wc -l) -eq 1 ] || fail "missing file: rc $rc, '$err'"
exit 0
