# Shared by the bench scripts (sourced): zelt and its peer timed in one run, best of several
# runs each, and one report line with both ratios.
#
# bench_row NAME RUNS ZELT-COMMAND... -- PEER-COMMAND...
#   Runs each command RUNS times, its output drained through a pipe (GNU grep stops at the
#   first match when it writes to /dev/null), and prints the best wall-clock and CPU (user +
#   system) times in ms and the ratio peer / zelt (above 1: zelt is faster). CPU time is the
#   figure to trust on a shared, loaded machine. With BENCH_NULL=1 the output goes straight
#   to /dev/null instead (for cat and for the dumps, whose writing would dominate).
bench_row() {
  python3 - "$@" <<'PY'
import os, subprocess, sys, time
name, runs, rest = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
cut = rest.index("--")
def best(cmd):
    walls, cpus = [], []
    for _ in range(runs):
        t0 = time.perf_counter()
        null = os.environ.get("BENCH_NULL") == "1"
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL if null else subprocess.PIPE, stderr=subprocess.DEVNULL)
        while not null and p.stdout.read(1 << 20):
            pass
        _, _, usage = os.wait4(p.pid, 0)
        walls.append((time.perf_counter() - t0) * 1000)
        cpus.append((usage.ru_utime + usage.ru_stime) * 1000)
    return min(walls), min(cpus)
zw, zc = best(rest[:cut])
pw, pc = best(rest[cut + 1:])
print(f"{name:<44} zelt {zc:7.0f} ms CPU {zw:7.0f} ms wall | {os.path.basename(rest[cut + 1])} "
      f"{pc:7.0f} ms CPU {pw:7.0f} ms wall | ratio {pc / max(zc, 0.1):5.2f}x CPU {pw / max(zw, 0.1):5.2f}x wall",
      flush=True)
PY
}

# bench_file PATH MiB: a file of random bytes of that size, read once into the page cache.
bench_file() {
  [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -eq $(($2 << 20)) ] || head -c $(($2 << 20)) /dev/urandom > "$1"
  cat "$1" > /dev/null
}

# best CMD...: the smallest CPU time (user + system) of three runs, in seconds, output dropped.
best() {
  local best=999999 t timing
  timing=$(mktemp)
  for _ in 1 2 3; do
    /usr/bin/time -f '%U %S' -o "$timing" "$@" > /dev/null 2>&1 || true
    t=$(tail -1 "$timing" | awk '{ print $1 + $2 }')
    best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (a < b) ? a : b }')
  done
  rm -f "$timing"
  echo "$best"
}
# ratio PEER ZELT: how many times faster zelt is (two decimals).
ratio() { awk -v p="$1" -v z="$2" 'BEGIN { printf "%.2f", (z > 0) ? p / z : 0 }'; }
