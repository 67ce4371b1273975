#!/usr/bin/env python3
"""Reads a session's trace and frame statistics and says how it went.

    soak_report.py TRACE FRAME_STATS [--play-minutes M] [--warm-up-minutes W] [--growth-mb MB] [--cost-ratio R]

Play is the time inside runs: from each "play.setup" to its "play.end" (or
to the end of the session). It prints the runs, the resident memory at each
minute of play, the peak, and the mean frame cost of the first and the last
minute of play, and exits 1 when the session played less than M minutes, when
memory grew more than MB from the end of the warm-up (W minutes of play: the
first pass through every screen, the heap reaching its working size) to the
end, or when the last minute cost more than R times the first.
"""
import argparse
import json
import sys

FRAMES_PER_SECOND = 60


def read_lines(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def play_intervals(trace):
    """(first frame, last frame) of each run, in order."""
    intervals, start = [], None
    for event in trace:
        if event["event"] == "play.setup":
            start = event["frame"]
        elif event["event"] == "play.end" and start is not None:
            intervals.append((start, event["frame"]))
            start = None
    if start is not None:
        intervals.append((start, trace[-1]["frame"]))
    return intervals


def play_frames_before(frame, intervals):
    return sum(max(0, min(end, frame) - begin) for begin, end in intervals)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("frame_stats")
    parser.add_argument("--play-minutes", type=float, default=20.0)
    parser.add_argument("--warm-up-minutes", type=int, default=5)
    parser.add_argument("--growth-mb", type=float, default=4.0)
    parser.add_argument("--cost-ratio", type=float, default=1.5)
    args = parser.parse_args()

    intervals = play_intervals(read_lines(args.trace))
    stats = read_lines(args.frame_stats)
    if not intervals or not stats:
        print("soak: no run was played", file=sys.stderr)
        return 1
    play_frames = sum(end - begin for begin, end in intervals)
    minutes = play_frames / FRAMES_PER_SECOND / 60
    print(f"runs: {len(intervals)}, play: {minutes:.1f} min in {stats[-1]['frame'] + 1} frames")

    # Each stats line covers the second before it; it counts as play when
    # its last frame lies inside a run.
    def in_play(line):
        return any(begin <= line["frame"] <= end for begin, end in intervals)

    minute_marks, next_minute = [], 1
    for line in stats:
        if play_frames_before(line["frame"], intervals) >= next_minute * 60 * FRAMES_PER_SECOND:
            minute_marks.append((next_minute, line))
            next_minute += 1
    print("resident memory at each minute of play (MB): " +
          " ".join(f"{m}:{line['rssKb'] / 1024:.1f}" for m, line in minute_marks))
    print(f"peak resident memory: {max(line['rssKb'] for line in stats) / 1024:.1f} MB")

    played = [line for line in stats if in_play(line)]
    seconds = 60
    first = sum(line["frameMs"] for line in played[:seconds]) / max(1, len(played[:seconds]))
    last = sum(line["frameMs"] for line in played[-seconds:]) / max(1, len(played[-seconds:]))
    print(f"frame cost: first minute of play {first:.2f} ms, last minute {last:.2f} ms")

    failures = []
    if minutes < args.play_minutes:
        failures.append(f"played {minutes:.1f} of {args.play_minutes} minutes")
    warm = [line for minute, line in minute_marks if minute == args.warm_up_minutes]
    if warm:
        growth = (stats[-1]["rssKb"] - warm[0]["rssKb"]) / 1024
        print(f"memory growth after {args.warm_up_minutes} minutes of play: {growth:+.1f} MB")
        if growth > args.growth_mb:
            failures.append(f"memory grew {growth:.1f} MB")
    if first > 0 and last > args.cost_ratio * first:
        failures.append(f"the last minute cost {last / first:.2f} times the first")
    for failure in failures:
        print(f"soak: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
