#!/usr/bin/env python3
"""Plays the game through the host with the random input of monkey_input.py,
one host run a seed, and names every run that went wrong.

Usage: monkey_play.py HOST CONTENT OUTPUT_FOLDER FIRST_SEED END_SEED [--frames N] [--jobs J] [--drawn]

Seeds FIRST_SEED to END_SEED - 1, FRAMES frames each (default 3000), J runs
at a time (default 4), headless unless --drawn. A seed chooses the screen
size (1280x720 or 1024x768), the store the game starts from (none, a first
launch; scripts/session-store.plist; examples/run-store.plist) and, every
eighth seed, a level's run in place of the first screen. Each run keeps its
input script, command, trace and log in OUTPUT_FOLDER/seed-N/. A run went
wrong when the host exits non-zero or runs for more than a minute and a half
(a hang), its log holds a sanitizer's report, its trace an "error" event, or
the last screen it reached lets nothing happen for the last 2500 frames
although the script keeps touching it (a frozen screen: the script taps every
screen's way on again and again); a game the script leaves in the background
is paused, and only its frames before that count. Exit 1 when a run went wrong."""

import json
import os
import shutil
import subprocess
import sys
from multiprocessing import Pool

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = ["1280x720", "1024x768"]
STORES = [None, os.path.join(ROOT, "scripts", "session-store.plist"), os.path.join(ROOT, "examples", "run-store.plist")]
# Events that go on while a screen is frozen.
BACKGROUND_EVENTS = {"sound", "java", "analytics", "play.gauges", "store.set", "store.flush", "app.background",
                     "app.foreground"}
FROZEN_FRAMES = 2500
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "ThreadSanitizer", "runtime error:")


def play(job):
    """Runs one seed; its folder and what went wrong (an empty list when nothing did)."""
    host, content, out, seed, frames, drawn = job
    folder = os.path.join(out, "seed-%d" % seed)
    os.makedirs(folder, exist_ok=True)
    size = SIZES[seed % len(SIZES)]
    script = os.path.join(folder, "input")
    with open(script, "w") as lines:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "monkey_input.py"), str(seed), str(frames),
                        "--size", size], stdout=lines, check=True)
    writable, trace = os.path.join(folder, "writable"), os.path.join(folder, "trace.jsonl")
    shutil.rmtree(writable, ignore_errors=True)
    command = [host] + ([] if drawn else ["--headless"]) + [
        "--resources", content, "--writable", writable, "--size", size, "--frames", str(frames), "--input", script,
        "--trace", trace, "--clock", "1700000000", "--seed", str(seed)]
    store = STORES[(seed // len(SIZES)) % len(STORES)]
    if store:
        command += ["--store", store]
    if seed % 8 == 7:
        command += ["--play", str(seed % 9)]
    with open(os.path.join(folder, "command"), "w") as saved:
        saved.write(" ".join(command) + "\n")
    wrong = []
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=90 if not drawn else 900)
        log = run.stderr
        if run.returncode != 0:
            wrong.append("exit %d" % run.returncode)
    except subprocess.TimeoutExpired as timeout:
        log = timeout.stderr.decode() if isinstance(timeout.stderr, bytes) else (timeout.stderr or "")
        wrong.append("hang")
    with open(os.path.join(folder, "log"), "w") as saved:
        saved.write(log)
    wrong += ["sanitizer: " + mark for mark in SANITIZER_MARKS if mark in log]
    last_scene, last_change, background_from = "none", 0, None
    if os.path.exists(trace):
        with open(trace) as lines:
            for line in lines:
                event = json.loads(line)
                if event["event"] == "scene":
                    last_scene = event["name"]
                if event["event"] == "error":
                    wrong.append("error: " + event.get("message", ""))
                if event["event"] == "app.background" and background_from is None:
                    background_from = event["frame"]
                if event["event"] == "app.foreground":
                    background_from = None
                if event["event"] not in BACKGROUND_EVENTS:
                    last_change = event["frame"]
    # A game left in the background is paused: only the frames before count.
    if (background_from if background_from is not None else frames) - last_change > FROZEN_FRAMES:
        wrong.append("frozen on %s from frame %d" % (last_scene, last_change))
    return folder, wrong


def main(argv):
    arguments, frames, jobs, drawn = [], 3000, 4, False
    words = iter(argv[1:])
    for word in words:
        if word == "--frames":
            frames = int(next(words))
        elif word == "--jobs":
            jobs = int(next(words))
        elif word == "--drawn":
            drawn = True
        else:
            arguments.append(word)
    if len(arguments) != 5:
        sys.stderr.write(__doc__)
        return 2
    host, content, out = (os.path.abspath(path) for path in arguments[:3])
    seeds = range(int(arguments[3]), int(arguments[4]))
    failed = 0
    with Pool(jobs) as pool:
        for folder, wrong in pool.imap(play, [(host, content, out, seed, frames, drawn) for seed in seeds]):
            if wrong:
                failed += 1
                print("%s: %s\n  replay: %s" % (folder, "; ".join(wrong), open(os.path.join(folder, "command")).read()),
                      end="", flush=True)
    print("%d of %d seeds went wrong" % (failed, len(seeds)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
