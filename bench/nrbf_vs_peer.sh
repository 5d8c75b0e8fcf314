#!/usr/bin/env bash
# Times our save-file writer and reader beside the runtime's own serializer on the same
# large graph (10,000 inventory items, a creature of 200 parts, 1,000 bosses slain), both
# measured in process. The last two lines are
#   write: ours A ms, peer B ms, ratio R
#   read: ours A ms, peer B ms, ratio R
# with R = peer time / our time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
peer_dir="$root/../shared/nrbf-peer"
build="${CHIMERA_BUILD_DIR:-$root/build}"
for tool in mcs mono python3; do
    command -v "$tool" >/dev/null || { echo "nrbf_vs_peer: needs $tool (apt-get install mono-mcs mono-runtime python3)" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target chimera-bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bin/chimera-bench" --benchmark_filter='^BM_Save(Write|Read)$' \
    --benchmark_out="$work/ours.json" --benchmark_out_format=json >&2

# The peer's records, built here so that the timing program can reference them.
mcs -nologo -optimize+ -target:library -out:"$work/Assembly-CSharp.dll" "$peer_dir/Records.cs"
mcs -nologo -optimize+ -r:"$work/Assembly-CSharp.dll" -out:"$work/PeerTiming.exe" \
    "$root/bench/PeerTiming.cs"
mono "$work/PeerTiming.exe" 20 >"$work/peer.txt"

python3 - "$work/ours.json" "$work/peer.txt" <<'PY'
import json, sys
ours = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("time_unit") == "ms"}
peer = dict(line.split() for line in open(sys.argv[2]) if line.strip())
for key, bench in (("write", "BM_SaveWrite"), ("read", "BM_SaveRead")):
    a, b = ours[bench], float(peer["peer-%s-ms" % key])
    print("%s: ours %.2f ms, peer %.2f ms, ratio %.1f" % (key, a, b, b / a))
PY
