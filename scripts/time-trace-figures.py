#!/usr/bin/env python3
"""Where a whole build's compile time goes, summed over every translation unit
from clang's -ftime-trace files (one .json beside each object).

    scripts/time-trace-figures.py BUILD_DIR [--top N] [--match TEXT]

Configure a build for it with clang and the trace on, for example
    CC=clang-16 CXX=clang++-16 cmake -S . -B build/trace -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-ftime-trace -DCR_PCH=OFF
and build its objects without the compiler cache (a cached object leaves no
trace). Printed, each summed over the files and with the number of files:
  - the phases (parse, template instantiation, code generation, optimisation);
  - headers by their inclusive parse time (what their include costs a file)
    and by their own time (their text alone, without the headers they include);
  - templates instantiated, each specialisation and each template with its
    arguments left out, by inclusive time;
  - functions by their code generation and optimisation time, as a set (the
    template's name) and one by one.
--match TEXT prints only the rows naming TEXT.
Times below clang's trace granularity (-ftime-trace-granularity, 500 us by
default) are not in the files, so many small items are undercounted.
"""
import argparse
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def traces(build_dir):
    for dirpath, _, files in os.walk(build_dir):
        for f in files:
            if f.endswith(".json") and (f.endswith(".o.json") or f.endswith(".cpp.json")):
                yield os.path.join(dirpath, f)


def template_set(name):
    """The name with every template argument list left out: one row for all
    of a template's specialisations."""
    out, depth = [], 0
    for ch in name:
        if ch == "<":
            if depth == 0:
                out.append("<>")
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def short_path(path):
    path = os.path.normpath(path)
    if path.startswith(ROOT + os.sep):
        return os.path.relpath(path, ROOT)
    m = re.search(r"/include/(?:c\+\+/\d+/|x86_64-linux-gnu/(?:c\+\+/\d+/)?)?(.*)$", path)
    return "<" + m.group(1) + ">" if m else path


class Sums:
    """Summed microseconds and the set of files each key was seen in."""

    def __init__(self):
        self.us = defaultdict(int)
        self.files = defaultdict(set)

    def add(self, key, us, unit):
        self.us[key] += us
        self.files[key].add(unit)

    def rows(self, top, match):
        items = sorted(self.us.items(), key=lambda kv: -kv[1])
        if match:
            items = [kv for kv in items if match in kv[0]]
        return [(us / 1e6, len(self.files[k]), k) for k, us in items[:top]]


def self_times(events):
    """Each event's own time: its duration less that of the events of the
    same kind nested inside it."""
    events = sorted(events, key=lambda e: (e["ts"], -e["dur"]))
    own = [e["dur"] for e in events]
    stack = []
    for i, e in enumerate(events):
        while stack and events[stack[-1]]["ts"] + events[stack[-1]]["dur"] <= e["ts"]:
            stack.pop()
        if stack:
            own[stack[-1]] -= e["dur"]
        stack.append(i)
    return list(zip(events, own))


def outermost(events):
    """The events not nested in another one of the same kind (a template
    instantiated while instantiating another counts once, in its parent)."""
    events = sorted(events, key=lambda e: (e["ts"], -e["dur"]))
    end = -1
    for e in events:
        if e["ts"] >= end:
            end = e["ts"] + e["dur"]
            yield e


def demangle(names):
    names = list(names)
    if not names:
        return {}
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                             check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        return {n: n for n in names}
    return dict(zip(names, out))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--top", type=int, default=25)
    ap.add_argument("--match", default="")
    args = ap.parse_args()

    phases = defaultdict(int)
    units = {}
    head_incl, head_own = Sums(), Sums()
    inst, inst_set = Sums(), Sums()
    gen, gen_set = Sums(), Sums()
    opt_mangled = Sums()
    for path in traces(args.build_dir):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        unit = os.path.relpath(path, args.build_dir)
        by_name = defaultdict(list)
        for e in data.get("traceEvents", []):
            if e.get("ph") != "X":
                continue
            name = e.get("name", "")
            if name.startswith("Total "):
                phases[name[6:]] += e["dur"]
                continue
            by_name[name].append(e)
        total = sum(e["dur"] for e in by_name.get("ExecuteCompiler", []))
        units[unit] = total
        # Each header once per file (its guard), with the headers it includes.
        for e in by_name.get("Source", []):
            head_incl.add(short_path(e["args"]["detail"]), e["dur"], unit)
        for e, own in self_times(by_name.get("Source", [])):
            head_own.add(short_path(e["args"]["detail"]), own, unit)
        instantiations = by_name.get("InstantiateFunction", []) + by_name.get("InstantiateClass", [])
        for e in outermost(instantiations):
            detail = e["args"]["detail"]
            inst.add(detail, e["dur"], unit)
            inst_set.add(template_set(detail), e["dur"], unit)
        for e in by_name.get("CodeGen Function", []):
            detail = e["args"]["detail"]
            gen.add(detail, e["dur"], unit)
            gen_set.add(template_set(detail), e["dur"], unit)
        for e in by_name.get("OptFunction", []):
            opt_mangled.add(e["args"]["detail"], e["dur"], unit)

    if not units:
        sys.exit(f"no -ftime-trace files under {args.build_dir}")
    names = demangle(opt_mangled.us.keys())
    opt, opt_set = Sums(), Sums()
    for k, us in opt_mangled.us.items():
        d = names.get(k, k)
        for unit in opt_mangled.files[k]:
            opt.files[d].add(unit)
            opt_set.files[template_set(d)].add(unit)
        opt.us[d] += us
        opt_set.us[template_set(d)] += us

    top, match = args.top, args.match
    whole = sum(units.values()) / 1e6
    print(f"{len(units)} files, {whole:.0f} s summed (clang's own time)")
    print("phases, summed:")
    for name in ("Frontend", "Source", "InstantiateFunction", "InstantiateClass", "PerformPendingInstantiations",
                 "CodeGen Function", "Backend", "OptModule", "OptFunction", "CodeGenPasses"):
        if name in phases:
            print(f"  {phases[name] / 1e6:8.0f} s  {name}")
    sections = [
        ("headers by inclusive parse time", head_incl),
        ("headers by their own parse time", head_own),
        ("templates by their set", inst_set),
        ("templates one by one", inst),
        ("code generation of functions by their set", gen_set),
        ("code generation of functions one by one", gen),
        ("optimisation of functions by their set", opt_set),
        ("optimisation of functions one by one", opt),
    ]
    for title, sums in sections:
        print(f"{title} (seconds summed, files):")
        for s, n, k in sums.rows(top, match):
            print(f"  {s:8.1f} {n:5d}  {k[:220]}")
    print("slowest files:")
    for unit, us in sorted(units.items(), key=lambda kv: -kv[1])[:top]:
        print(f"  {us / 1e6:8.1f}  {unit}")


if __name__ == "__main__":
    main()
