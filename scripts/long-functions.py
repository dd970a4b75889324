#!/usr/bin/env python3
"""The functions of src/ over a length, and the test files over theirs.

    scripts/long-functions.py [--function-lines N] [--test-file-lines N]

A function is measured from its opening brace to its closing one, members of
a class included and lambdas counted inside the function that holds them, as
tests/layers/WiringSizeTest.cpp measures the install files (comments, texts
and characters are blanked first, so their braces do not count). Defaults:
120 lines a function, 1000 lines a test file. Exits 1 when any is over.
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMESPACE = re.compile(r"\bnamespace\b[^()]*$|\bextern\s*$")
TYPE = re.compile(r"\b(class|struct|union|enum)\b[^()]*$")
NAME = re.compile(r"([~\w:]+)\s*\(")


def code_only(text):
    """The text with comments, strings and characters blanked (newlines kept)."""
    out = list(text)
    state = "code"
    i = 0
    while i < len(out):
        c = out[i]
        nxt = out[i + 1] if i + 1 < len(out) else ""
        if state == "code":
            if c == "/" and nxt == "/":
                state = "line"
            elif c == "/" and nxt == "*":
                state = "block"
            elif c == '"':
                state = "str"
            elif c == "'":
                state = "chr"
            else:
                i += 1
                continue
            out[i] = " "
        elif state == "line":
            if c == "\n":
                state = "code"
            else:
                out[i] = " "
        elif state == "block":
            if c == "*" and nxt == "/":
                out[i] = out[i + 1] = " "
                i += 1
                state = "code"
            elif c != "\n":
                out[i] = " "
        else:
            if c == "\\":
                out[i] = " "
                if i + 1 < len(out) and out[i + 1] != "\n":
                    i += 1
                    out[i] = " "
                i += 1
                continue
            if (state == "str" and c == '"') or (state == "chr" and c == "'"):
                state = "code"
            if c != "\n":
                out[i] = " "
        i += 1
    return "".join(out)


def function_bodies(source):
    """(name, first line, lines) of each outermost function body."""
    text = code_only(source)
    stack = []
    found = []
    line = 1
    functions = 0
    head_start = 0
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            head = text[head_start:i]
            if functions > 0:
                stack.append(("inner", "", line))
            elif NAMESPACE.search(head) or TYPE.search(head):
                stack.append(("scope", "", line))
            else:
                m = None
                for m in NAME.finditer(head):
                    pass
                stack.append(("function", m.group(1) if m else "?", line))
                functions += 1
            head_start = i + 1
        elif c == "}":
            if stack:
                kind, name, start = stack.pop()
                if kind == "function":
                    functions -= 1
                    found.append((name, start, line - start + 1))
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
    return found


def files(folder, exts):
    for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(names):
            if name.endswith(exts):
                yield os.path.join(dirpath, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--function-lines", type=int, default=120)
    parser.add_argument("--test-file-lines", type=int, default=1000)
    args = parser.parse_args()
    rel = lambda p: os.path.relpath(p, ROOT)

    long_functions = []
    for path in files("src", (".cpp", ".h")):
        with open(path, encoding="utf-8", errors="replace") as f:
            for name, start, lines in function_bodies(f.read()):
                if lines > args.function_lines:
                    long_functions.append((lines, f"{rel(path)}:{start}", name))
    print(f"src functions over {args.function_lines} lines: {len(long_functions)}")
    for lines, where, name in sorted(long_functions, reverse=True):
        print(f"  {lines:5d}  {where}  {name}")

    long_tests = []
    for path in files("tests", (".cpp", ".h")):
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().count("\n")
        if lines > args.test_file_lines:
            long_tests.append((lines, rel(path)))
    print(f"test files over {args.test_file_lines} lines: {len(long_tests)}")
    for lines, path in sorted(long_tests, reverse=True):
        print(f"  {lines:5d}  {path}")
    return 1 if long_functions or long_tests else 0


if __name__ == "__main__":
    sys.exit(main())
