#!/usr/bin/env python3
"""A compiler launcher that records each object's CPU time, user plus system,
of the compiler and its children: when other builds share the machine it grows
far less than the ninja log's wall time (contention still adds some, mostly
system time), so a clean build's sum compares across loads.

    cmake -S . -B build/cpu -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONTROLROOM_TESTS=OFF \
        -DCCACHE_PROGRAM=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="python3;$PWD/scripts/cpu-time-launcher.py"

(ccache off: a cache hit would record no compile).

Each compile appends "<user+sys seconds><TAB><object>" to .cpu_log in the folder
the build runs from (the build folder under ninja); scripts/build-figures.py
reads it beside the ninja log.
"""
import os
import sys


def main():
    args = sys.argv[1:]
    if not args:
        sys.stderr.write("usage: cpu-time-launcher.py COMPILER ARGS...\n")
        return 2
    obj = next((args[i + 1] for i in range(len(args) - 1) if args[i] == "-o"), "?")
    pid = os.fork()
    if pid == 0:
        try:
            os.execvp(args[0], args)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    # One short write with O_APPEND: lines of parallel compiles do not mix.
    fd = os.open(".cpu_log", os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    try:
        os.write(fd, f"{usage.ru_utime + usage.ru_stime:.3f}\t{obj}\n".encode())
    finally:
        os.close(fd)
    code = os.waitstatus_to_exitcode(status)
    return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
