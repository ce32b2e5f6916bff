#!/usr/bin/env bash
# Compares `zelt mp3 --json` field by field with `mid3v2 -l` (mutagen) and `exiftool -j` on MP3
# files tagged at run time by eyeD3, mutagen, id3v2 and lame: v2.3, v2.4, every text encoding,
# ID3v1 only, both, none, a v2.2 tag made byte by byte, Cyrillic single-byte texts read in code
# page 1251, and damaged tags. The genre is compared with what each case stored, because both
# tools print names for numbered genres where we keep the stored text.
set -u
fail() { echo "mp3_tags: $*" >&2; exit 1; }
PY=/usr/bin/python3  # the system Python, which has Debian's mutagen
for tool in mid3v2 exiftool eyeD3 id3v2 lame; do
  command -v $tool >/dev/null || fail "$tool missing (scripts/setup installs it)"
done
$PY -c "import mutagen" 2>/dev/null || fail "python3-mutagen missing"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ZELT="$ZELT" $PY - "$tmp" <<'PY' || fail "differences (see above)"
import json, os, shutil, struct, subprocess, sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TYER, TCON, COMM, TCOM, TENC, TCOP, TLAN, \
    WXXX, TDRC, APIC, TOPE
tmp = sys.argv[1]
zelt = os.environ["ZELT"]

def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# A short silent MP3 without tags.
wav = os.path.join(tmp, "s.wav")
data = b"\0\0" * 4410
with open(wav, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 44100, 88200, 2, 16) + b"data" +
            struct.pack("<I", len(data)) + data)
base = os.path.join(tmp, "base.mp3")
run("lame", "--quiet", "-b", "32", wav, base)

def fresh(name):
    path = os.path.join(tmp, name + ".mp3")
    shutil.copy(base, path)
    return path

cases = []  # (path, expected genre, expected genre number, code page)

def eyed3(name, version, encoding, title):
    p = fresh(name)
    run("eyeD3", "-Q", "--to-v" + version, "--encoding", encoding, "-t", title, "-a", "Artist é",
        "-A", "Album", "-n", "3", "-N", "12", "-G", "Rock", "--recording-date", "1999",
        "-c", "A comment", "--text-frame", "TCOM:Composer", "--text-frame", "TENC:Encoder",
        "--user-url-frame", r"desc:http\://example.org/x", p)
    cases.append((p, "Rock", 0xFFFF, None))

eyed3("eyed3_v23_latin1", "2.3", "latin1", "Tïtle ÿ")
eyed3("eyed3_v24_latin1", "2.4", "latin1", "Tïtle ÿ")
eyed3("eyed3_v24_utf8", "2.4", "utf8", "Заголовок ÿ €")
eyed3("eyed3_v24_utf16", "2.4", "utf16", "Заголовок ÿ €")
eyed3("eyed3_v24_utf16be", "2.4", "utf16-be", "Заголовок ÿ")

def mutagen(name, version, encoding, cover=False):
    p = fresh(name)
    t = ID3()
    t.add(TIT2(encoding=encoding, text="Песня ÿ"))
    t.add(TPE1(encoding=encoding, text="Исполнитель"))
    t.add(TALB(encoding=encoding, text="Альбом"))
    t.add(TRCK(encoding=encoding, text="7/9"))
    t.add((TYER if version == 3 else TDRC)(encoding=0, text="2004"))
    t.add(TCON(encoding=encoding, text="(17)"))
    t.add(COMM(encoding=encoding, lang="rus", desc="описание", text="Комментарий"))
    t.add(TCOM(encoding=encoding, text="Композитор"))
    t.add(TENC(encoding=encoding, text="Кодировщик"))
    t.add(TCOP(encoding=encoding, text="(c) Автор"))
    t.add(TLAN(encoding=encoding, text="rus"))
    t.add(WXXX(encoding=encoding, desc="ссылка", url="http://example.org/"))
    if cover:
        t.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=bytes(range(256)) * 400))
    t.save(p, v2_version=version)
    cases.append((p, "(255)", 17, None))

mutagen("mutagen_v23_utf16", 3, 1)
mutagen("mutagen_v24_utf8_cover", 4, 3, cover=True)
mutagen("mutagen_v24_utf16be", 4, 2)

p = fresh("id3v2_both")
run("id3v2", "-t", "Title", "-a", "Artist", "-A", "Album", "-y", "2002", "-g", "9", "-T", "5/8",
    "-c", "desc:Comment text:eng", "--TCOM", "Composer", p)
cases.append((p, "Metal", 9, None))
p = fresh("id3v2_v1only")
run("id3v2", "-1", "-t", "Old title", "-a", "Old artist", "-A", "Old album", "-y", "1987",
    "-g", "147", "-c", "Old comment", p)
cases.append((p, "SynthPop", 0, None))
p = fresh("lame_both")
run("lame", "--quiet", "-b", "32", "--add-id3v2", "--tt", "Lame title", "--ta", "Lame artist",
    "--tl", "Lame album", "--ty", "2010", "--tc", "Lame comment", "--tg", "Jazz", "--tn", "4", wav, p)
cases.append((p, "Jazz", 0xFFFF, None))
p = fresh("lame_v1only")
run("lame", "--quiet", "-b", "32", "--id3v1-only", "--tt", "V1 title", "--ta", "V1 artist",
    "--tg", "Rock", wav, p)
cases.append((p, "Rock", 0, None))
cases.append((base, "(255)", 0, None))

# Single-byte Cyrillic, read with --codepage 1251: code page 1251 bytes in encoding 0 of the
# ID3v2 tag, and an ID3v1 tag (which `exiftool -charset id3=cp1251` decodes) for the rest.
p = fresh("cp1251_v23")
t = ID3()
for frame, text in ((TIT2, "Привет"), (TPE1, "Группа")):
    t.add(frame(encoding=0, text=text.encode("cp1251").decode("latin1")))
t.save(p, v2_version=3)
with open(p, "ab") as f:
    f.write(b"TAG" + "Заголовок".encode("cp1251").ljust(30, b"\0") + b"".ljust(30, b"\0") +
            "Альбом".encode("cp1251").ljust(30, b"\0") + b"2020" +
            "Примечание".encode("cp1251").ljust(30, b"\0") + bytes([17]))
cases.append((p, "Rock", 0xFFFF, "1251"))

# ID3v2.2, byte by byte: 3-letter ids, 24-bit sizes; an ID3v1 tag behind the audio.
def frame22(fid, body):
    return fid + struct.pack(">I", len(body))[1:] + body
frames = (frame22(b"TT2", b"\0Title 22") + frame22(b"TP1", b"\x01\xff\xfeA\0r\0t\0\0\0") +
          frame22(b"TAL", b"\0Album 22") + frame22(b"TYE", b"\0" + b"1995") +
          frame22(b"TRK", b"\x002/3") + frame22(b"TCO", b"\0Jazz") +
          frame22(b"COM", b"\0eng\0Comment 22"))
size = len(frames) + 50
header = b"ID3\2\0\0" + bytes([(size >> 21) & 127, (size >> 14) & 127, (size >> 7) & 127, size & 127])
p = os.path.join(tmp, "v22_handmade.mp3")
v1 = b"TAG" + b"V1 title".ljust(30, b"\0") + b"".ljust(60, b"\0") + b"1990" + b"".ljust(30, b"\0") + bytes([2])
open(p, "wb").write(header + frames + b"\0" * 50 + open(base, "rb").read() + v1)
cases.append((p, "Jazz", 0xFFFF, None))

def mid3v2(path):
    frames = {}
    out = subprocess.run(["mid3v2", "-l", path], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "=" in line and line[:4].isupper():
            key, value = line.split("=", 1)
            frames.setdefault(key, value)
    return frames

def exif(path, codepage):
    args = ["exiftool", "-j", "-G1"] + (["-charset", "id3=cp1251"] if codepage else []) + [path]
    out = json.loads(subprocess.run(args, capture_output=True, text=True).stdout)[0]
    v2 = {k.split(":", 1)[1]: v for k, v in out.items() if k.startswith("ID3v2")}
    v1 = {k.split(":", 1)[1]: v for k, v in out.items() if k.startswith("ID3v1")}
    if codepage:  # ID3v2 encoding 0 is Latin-1 to exiftool; give its bytes their code page back
        v2 = {k: v.encode("latin1").decode("cp" + codepage) if isinstance(v, str) else v
              for k, v in v2.items()}
    for key in [k for k in v2 if k.startswith("Comment")]:  # "Comment-lang": "(description) text"
        value = str(v2.pop(key))
        if value.startswith("(") and ") " in value:
            value = value.split(") ", 1)[1]
        v2["Comment"] = value
    return v2, v1

def track(text):
    number = str(text).split("/")[0]
    return str(int(number)) if number.isdigit() and int(number) else ""

bad = []
for path, genre, genre_number, codepage in cases:
    name = os.path.basename(path)
    args = [zelt, "mp3", "--json", path] + (["--codepage", codepage] if codepage else [])
    ours = json.loads(subprocess.run(args, capture_output=True, text=True, check=True).stdout)[0]
    m = mid3v2(path)
    v2, v1 = exif(path, codepage)
    if codepage:  # mutagen reads encoding 0 as Latin-1; give its bytes their code page back
        m = {k: v.encode("latin1").decode("cp1251") for k, v in m.items()}
    s = lambda v: "" if v is None else str(v)
    comm = m.get("COMM", "").split("=", 2)[-1] if "COMM" in m else ""
    expected_m = {
        "title": m.get("TIT2") or s(v1.get("Title")),
        "performer": m.get("TPE1") or m.get("TOPE") or s(v1.get("Artist")),
        "album": m.get("TALB") or s(v1.get("Album")),
        "year": m.get("TYER") or m.get("TDRC", "")[:4] or s(v1.get("Year")),
        "track": track(m.get("TRCK", "")),
        "comment": comm or s(v1.get("Comment")),
        "composer": m.get("TCOM", ""), "encoder": m.get("TENC", ""),
        "copyright": m.get("TCOP", ""), "language": m.get("TLAN", ""),
        "link": m.get("WXXX", ""), "genre": genre, "genreNumber": genre_number,
    }
    year = v2.get("Year") or str(v2.get("RecordingTime", v2.get("DateTimeOriginal", "")))[:4]
    expected_e = {
        "title": s(v2.get("Title") or v1.get("Title")),
        "performer": s(v2.get("Artist") or v2.get("OriginalArtist") or v1.get("Artist")),
        "album": s(v2.get("Album") or v1.get("Album")),
        "year": s(year or v1.get("Year")),
        "track": track(v2.get("Track", "")),
        "comment": s(v2.get("Comment") or v1.get("Comment")),
        "composer": s(v2.get("Composer")), "encoder": s(v2.get("EncodedBy")),
        "copyright": s(v2.get("Copyright")), "language": s(v2.get("Language")),
    }
    for tool, expected in (("mid3v2", expected_m), ("exiftool", expected_e)):
        for key, value in expected.items():
            if ours[key] != value:
                bad.append("%s %s: %s %r, zelt %r" % (name, key, tool, value, ours[key]))
    if "link" in expected_m and v2.get("UserDefinedURL") and not v2["UserDefinedURL"].endswith(ours["link"]):
        bad.append("%s link: exiftool %r, zelt %r" % (name, v2["UserDefinedURL"], ours["link"]))

# Damaged tags: every cut of a tagged file (each 7th byte) reads without failing, gives no
# field the whole file lacks, and the file is left as it was.
whole = open(os.path.join(tmp, "mutagen_v23_utf16.mp3"), "rb").read()
cut = os.path.join(tmp, "cut.mp3")
full = json.loads(subprocess.run([zelt, "mp3", "--json", os.path.join(tmp, "mutagen_v23_utf16.mp3")],
                                 capture_output=True, text=True).stdout)[0]
for size in range(0, len(whole), 7):
    open(cut, "wb").write(whole[:size])
    r = subprocess.run([zelt, "mp3", "--json", cut], capture_output=True, text=True)
    if r.returncode != 0:
        bad.append("cut at %d: exit %d %s" % (size, r.returncode, r.stderr.strip()))
        continue
    got = json.loads(r.stdout)[0]
    for key in ("title", "performer", "album", "composer", "encoder"):
        if got[key] and not full[key].startswith(got[key]):
            bad.append("cut at %d: %s %r" % (size, key, got[key]))
    if open(cut, "rb").read() != whole[:size]:
        bad.append("cut at %d: file changed" % size)
for line in bad:
    print(line)
print("mp3_tags: %d files compared, %d differences" % (len(cases), len(bad)))
sys.exit(1 if bad else 0)
PY
# Control characters in a tag never reach the terminal in the human listing.
{ printf '%0100d' 0; printf 'TAGbad\033[31mred\033]0;x\007.'; head -c 108 /dev/zero; } > "$tmp/esc.mp3"
"$ZELT" mp3 "$tmp/esc.mp3" | LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' && fail "control characters in the human listing"
# A missing file: exit status 1 and one line on stderr.
err=$("$ZELT" mp3 "$tmp/missing.mp3" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ $(printf '%s\n' "$err" | wc -l) -eq 1 ] || fail "missing file: rc $rc, '$err'"
exit 0
