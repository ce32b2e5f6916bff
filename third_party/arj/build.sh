#!/usr/bin/env bash
# Cross-builds ARJ for Windows from Debian's arj source: the message compiler runs on the
# build machine, the archiver itself is compiled by the MinGW compiler of TRIPLET.
# Usage: build.sh SOURCE TRIPLET PREFIX   (installs PREFIX/bin/arj.exe and PREFIX/share/arj/COPYING)
set -euo pipefail
src="$1" triplet="$2" prefix="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/." "$work"
cd "$work"
patch -s -p1 < "$here/mingw.patch"
# c_defs.h is what configure would write; these two hold for glibc and for MinGW alike.
printf '#define HAVE_STRCASECMP 1\n#define HAVE_STRNLEN 1\n' > c_defs.h

defs=(-DLOCALE=LANG_en '-DLOCALE_DESC="en"' '-DPKGLIBDIR="."')
mkdir -p out/tools out/arj
for f in filemode msgbind arjdata crc32; do
  gcc -O2 -w -c -DARJUTIL -D_UNIX "${defs[@]}" -Iout -I. -o "out/tools/$f.o" "$f.c"
done
gcc -o out/tools/msgbind out/tools/{filemode,msgbind,arjdata,crc32}.o
out/tools/msgbind resource/resource.txt msg_arj WIN32 s en out >/dev/null

objs=()
for f in filemode integr file_reg decode encode arj enc_gwy fardata arj_user arj_arcv arj_file \
         crc32 misc debug arj_proc environ ea_mgr uxspec ext_hdr arjtypes exe_sear chk_fmsg \
         filelist arjsec_h arjsec_l garble scrnio ansi crc16tab recovery gost gost40 gost_t \
         externs ntstream out/fmsg_arj out/imsg_arj out/nmsg_arj; do
  o="out/arj/$(basename "$f").o"
  "$triplet-gcc-posix" -O2 -w -c -DSFL=4 "${defs[@]}" -I"$here/include" -Iout -I. -o "$o" "$f.c"
  objs+=("$o")
done
"$triplet-gcc-posix" -static -s -o out/arj/arj.exe "${objs[@]}"

mkdir -p "$prefix/bin" "$prefix/share/arj"
cp out/arj/arj.exe "$prefix/bin/arj.exe"
cp "$src/debian/copyright" "$prefix/share/arj/copyright"
cp "$src/doc/COPYING" "$prefix/share/arj/COPYING"
