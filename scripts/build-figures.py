#!/usr/bin/env python3
"""The build's figures: compile time from a build folder's ninja log, and each
source file's closure of project headers.

    scripts/build-figures.py [BUILD_DIR]      (default build/release)
    scripts/build-figures.py --pulls [N]      the N include lines that pull the most
    scripts/build-figures.py --compare OLD_CPU_LOG [BUILD_DIR]
                                              the objects rebuilt since OLD_CPU_LOG
                                              (a copy of the .cpu_log), before and after


Each sum is split by kind (src, engine, tools, benchmarks, tests, the
precompiled headers), with the objects that read no precompiled header.
Compile time is read from the last run of each object in the ninja log, so it
means most after a clean build. Where the build ran through
scripts/cpu-time-launcher.py, each object's CPU time (user plus system, last
run) is read from its .cpu_log as well: the figure to compare on a shared
machine, where wall time grows with the other builds' load. A file's closure
counts the project headers it reaches through quoted includes (resolved from
the repository and src/, as the build's include path does); system headers are
not counted.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_ROOTS = [ROOT, os.path.join(ROOT, "src")]
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

_direct = {}

# What a compile makes: objects, and a precompiled header (built once, its
# time is the build's as much as any object's).
COMPILED = (".o", ".gch")


def direct_includes(path):
    if path in _direct:
        return _direct[path]
    found = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        _direct[path] = found
        return found
    here = os.path.dirname(path)
    for name in QUOTED.findall(text):
        for base in [here] + INCLUDE_ROOTS:
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                found.append(candidate)
                break
    _direct[path] = found
    return found


_closures = {}


def closure(path, without=None):
    """The project headers path reaches; `without` is an include line (header,
    included) left out, to learn what cutting it would save."""
    if without is None and path in _closures:
        return _closures[path]
    seen = set()
    stack = [path]
    while stack:
        here = stack.pop()
        for inc in direct_includes(here):
            if inc not in seen and (here, inc) != without:
                seen.add(inc)
                stack.append(inc)
    seen.discard(path)
    if without is None:
        _closures[path] = seen
    return seen


def sources(folders, exts):
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith(exts):
                    yield os.path.join(dirpath, f)


def compile_times(build_dir):
    log = os.path.join(build_dir, ".ninja_log")
    if not os.path.isfile(log):
        return None
    last = {}
    with open(log) as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4 or not parts[3].endswith(COMPILED):
                continue
            last[parts[3]] = (int(parts[1]) - int(parts[0])) / 1000.0
    return last


def cpu_runs(log):
    """Each object's CPU times in the order of its runs."""
    runs = defaultdict(list)
    with open(log) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 2 and parts[1].endswith(COMPILED):
                runs[parts[1]].append(float(parts[0]))
    return runs


def cpu_times(build_dir):
    log = os.path.join(build_dir, ".cpu_log")
    if not os.path.isfile(log):
        return None
    return {obj: ts[-1] for obj, ts in cpu_runs(log).items()}


def compare(old_log, build_dir):
    """A cut's own figure: the objects compiled again since a copy of the CPU
    log was kept, their time then and now (a split file's new object has no
    time then), so the cut is weighed on the files it touched alone."""
    old = cpu_runs(old_log)
    new = cpu_runs(os.path.join(build_dir, ".cpu_log"))
    rebuilt = sorted(obj for obj, ts in new.items() if len(ts) > len(old.get(obj, [])))
    before = sum(old[o][-1] for o in rebuilt if o in old)
    after = sum(new[o][-1] for o in rebuilt)
    print(f"{len(rebuilt)} objects compiled again: {before:.0f} s before, {after:.0f} s now "
          f"({after - before:+.0f} s)")
    changes = [(new[o][-1] - (old[o][-1] if o in old else 0), o) for o in rebuilt]
    changes.sort()
    for _, obj in changes[:12] + changes[-8:] if len(changes) > 20 else changes:
        was = f"{old[obj][-1]:6.1f}" if obj in old else "   new"
        print(f"  {was} -> {new[obj][-1]:6.1f} s  {obj}")


def kind_of(obj):
    """What an object is built for: the share of tests, benchmarks and tools in
    a build's sum."""
    if obj.endswith(".gch"):
        return "precompiled headers"
    if "/bench_" in obj or obj.startswith("bench/"):
        return "benchmarks"
    if "/test_" in obj or obj.startswith("tests/"):
        return "tests"
    for top in ("engine", "tools"):
        if obj.startswith(top + "/"):
            return top
    return "src"


def without_pch(build_dir):
    """The objects whose compile reads no precompiled header (from build.ninja:
    a header a target parses as text is not seen here)."""
    path = os.path.join(build_dir, "build.ninja")
    if not os.path.isfile(path):
        return None
    bare, obj = [], None
    with open(path) as f:
        for line in f:
            if line.startswith("build ") and ".o: CXX_COMPILER" in line:
                obj = line[6:line.index(".o: ") + 2]
            elif obj and line.startswith("  FLAGS = "):
                if "cmake_pch.hxx" not in line:
                    bare.append(obj)
                obj = None
    return bare


def print_times(kind, times, build_dir, rel, top=20):
    total = sum(times.values())
    print(f"{kind}: {total:.0f} s summed over {len(times)} objects ({rel(build_dir)})")
    slow = sorted(times.items(), key=lambda kv: -kv[1])
    over = [kv for kv in slow if kv[1] > 10]
    print(f"objects over 10 s: {len(over)}")
    for obj, t in slow[:max(top, len(over))]:
        print(f"  {t:6.1f} s  {obj}")
    per_dir = defaultdict(list)
    for obj, t in times.items():
        m = re.search(r"\.dir/(.*)/[^/]+\.o$", obj)
        per_dir[obj.split("/CMakeFiles/")[0] + "/" + (m.group(1) if m else "")].append(t)
    per_kind = defaultdict(list)
    for obj, t in times.items():
        per_kind[kind_of(obj)].append(t)
    print("by kind: " + ", ".join(f"{k} {sum(ts):.0f} s x {len(ts)}"
                                  for k, ts in sorted(per_kind.items(), key=lambda kv: -sum(kv[1]))))
    bare = without_pch(build_dir)
    if bare is not None:
        cost = sum(times.get(o, 0) for o in bare)
        print(f"compiled without a precompiled header: {len(bare)} objects, {cost:.0f} s")
    print("slowest folders (average per file):")
    for d, ts in sorted(per_dir.items(), key=lambda kv: -sum(kv[1]) / len(kv[1]))[:8]:
        print(f"  {sum(ts) / len(ts):5.1f} s x {len(ts):3d}  {d}")


LIMIT = 120


def pulls(count):
    """The include lines in headers whose cut would shrink the closures of the
    files over the limit the most, with how many of them it alone would bring
    under it: where a forward declaration or a split pays first."""
    rel = lambda p: os.path.relpath(p, ROOT)
    cpp = list(sources(["src", "engine"], (".cpp",)))
    over = [p for p in cpp if len(closure(p)) > LIMIT]
    lines = set()
    for p in over:
        for h in closure(p):
            if h.endswith(".h"):
                lines.update((h, inc) for inc in direct_includes(h))
    found = []
    for line in lines:
        saved = brought = 0
        for p in over:
            if line[0] not in closure(p):
                continue
            n = len(closure(p, without=line))
            saved += len(closure(p)) - n
            brought += n <= LIMIT
        if saved:
            found.append((saved, brought, line))
    print(f"{len(over)} files over {LIMIT}; include lines by headers saved over them "
          f"(saved, files brought under alone):")
    for saved, brought, (h, inc) in sorted(found, reverse=True)[:count]:
        print(f"  {saved:6d} {brought:3d}  {rel(h)} -> {rel(inc)}")


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--compare":
        compare(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build", "release"))
        return
    if len(sys.argv) > 1 and sys.argv[1] == "--pulls":
        pulls(int(sys.argv[2]) if len(sys.argv) > 2 else 30)
        return
    build_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    rel = lambda p: os.path.relpath(p, ROOT)

    times = compile_times(build_dir)
    if times:
        print_times("compile time (ninja log, wall)", times, build_dir, rel)
    else:
        print(f"no ninja log in {rel(build_dir)}: compile times not shown")
    cpu = cpu_times(build_dir)
    if cpu:
        print_times("compile CPU time (user+sys, .cpu_log)", cpu, build_dir, rel)

    cpp = list(sources(["src", "engine"], (".cpp",)))
    sizes = sorted(((len(closure(p)), p) for p in cpp), reverse=True)
    over = [s for s in sizes if s[0] > LIMIT]
    print(f"project-include closure of {len(cpp)} src and engine files: largest {sizes[0][0]}, "
          f"{len(over)} over {LIMIT}, summed {sum(s[0] for s in sizes)}")
    for n, p in sizes[:10]:
        print(f"  {n:4d}  {rel(p)}")

    headers = list(sources(["src", "engine"], (".h",)))
    reach = defaultdict(int)
    for p in cpp:
        for h in closure(p):
            reach[h] += 1
    print("headers reached by the most src and engine files:")
    for h, n in sorted(reach.items(), key=lambda kv: -kv[1])[:8]:
        print(f"  {n:4d} files  {rel(h)} (closure {len(closure(h))})")
    unit = os.path.join(ROOT, "src", "units", "unit", "Unit.h")
    if os.path.isfile(unit):
        print(f"src/units/unit/Unit.h: closure {len(closure(unit))}, reached by {reach.get(unit, 0)} files")
    del headers


if __name__ == "__main__":
    main()
