#!/usr/bin/env python3
"""The trace's events as the code writes them, and a check of TRACE.md.

    trace_events.py ROOT            print each event with the fields found
    trace_events.py ROOT --check    exit 1 unless TRACE.md lists every event
                                    the code writes, no other, each with at
                                    least the fields the code gives it

An event is a `trace::Event("name")` (every literal of its argument, so a
choice of two names counts twice); its fields are the `.field("key", ...)`
calls on it: chained onto it, or on its variable until its block ends. A
field set through a helper cannot be seen here, so TRACE.md may list more.
"""
import pathlib
import re
import sys

FOLDERS = ["engine", "platform", "app", "level", "actors", "overlays", "play", "screens", "shop", "host"]
EVENT = re.compile(r"trace::Event\s*(\w*)\s*\(")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
FIELD = re.compile(r'\.field\(\s*"([^"]+)"')


def skip_string(text, i):
    i += 1
    while text[i] != '"':
        i += 2 if text[i] == "\\" else 1
    return i + 1


def balanced(text, i, opening, closing):
    """The index after the bracket that closes the one at i."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            i = skip_string(text, i)
            continue
        if c == opening:
            depth += 1
        elif c == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def statement_end(text, i):
    """The index of the ";" that ends the statement running at i."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            i = skip_string(text, i)
            continue
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth < 0:
                return i
        elif c == ";" and depth == 0:
            return i
        i += 1
    return i


def block_end(text, i):
    depth = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            i = skip_string(text, i)
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth < 0:
                return i
        i += 1
    return i


def without_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def events_of(text):
    found = {}
    for match in EVENT.finditer(text):
        variable = match.group(1)
        open_at = match.end() - 1
        close_at = balanced(text, open_at, "(", ")")
        names = STRING.findall(text[open_at:close_at])
        if not names:
            continue
        if variable:
            scope = text[close_at:block_end(text, close_at)]
            fields = []
            for use in re.finditer(r"\b" + re.escape(variable) + r"\s*\.", scope):
                fields += FIELD.findall(scope[use.start():statement_end(scope, use.start())])
        else:
            fields = FIELD.findall(text[close_at:statement_end(text, close_at)])
        for name in names:
            found.setdefault(name, [])
            for field in fields:
                if field not in found[name]:
                    found[name].append(field)
    return found


def code_events(root):
    events = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for name, fields in events_of(without_comments(path.read_text())).items():
                listed = events.setdefault(name, [])
                listed += [f for f in fields if f not in listed]
    return events


def documented_events(root):
    """Rows of TRACE.md's table: | `name` | `field`, `field` | what |."""
    rows = {}
    for line in (root / "TRACE.md").read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[0].startswith("`"):
            continue
        rows[cells[0].strip("`")] = re.findall(r"`([^`]+)`", cells[1])
    return rows


def main():
    root = pathlib.Path(sys.argv[1])
    events = code_events(root)
    if "--check" not in sys.argv:
        for name in sorted(events):
            print(f"| `{name}` | {', '.join(f'`{f}`' for f in events[name])} | |")
        return 0
    rows = documented_events(root)
    problems = [f"{name}: written by the code, missing from TRACE.md" for name in sorted(set(events) - set(rows))]
    problems += [f"{name}: in TRACE.md, written nowhere" for name in sorted(set(rows) - set(events))]
    for name in sorted(set(events) & set(rows)):
        missing = [f for f in events[name] if f not in rows[name]]
        if missing:
            problems.append(f"{name}: TRACE.md lacks the fields {', '.join(missing)}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
