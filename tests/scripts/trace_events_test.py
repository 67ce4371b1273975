"""The trace's event list is read from the code as it writes events: fields
chained onto an event, set on its variable until its block ends, every name
of a choice; and TRACE.md is checked against it both ways."""

import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import trace_events  # noqa: E402

CODE = r'''
void a() {
    engine::trace::Event("one").field("x", 1).field("y", call("not a key"));
    trace::Event(on ? "two.on" : "two.off").field("kind", k);
}
void b() {
    engine::trace::Event event("three");
    event.field("p", 1);
    if (more) event.field("q", 2).field("r", 3);
    // event.field("commented", 4);
}
void c() { other.field("outside", 5); }
'''


class TraceEventsTest(unittest.TestCase):
    def test_events_and_their_fields(self):
        found = trace_events.events_of(trace_events.without_comments(CODE))
        self.assertEqual(found, {"one": ["x", "y"], "two.on": ["kind"], "two.off": ["kind"],
                                 "three": ["p", "q", "r"]})

    def test_the_check_names_what_is_missing_either_way(self):
        with tempfile.TemporaryDirectory() as root:
            folder = pathlib.Path(root, "play")
            folder.mkdir()
            (folder / "A.cpp").write_text(CODE)
            (pathlib.Path(root) / "TRACE.md").write_text(
                "| event | fields | what |\n| --- | --- | --- |\n"
                "| `one` | `x` | |\n| `two.on` | `kind` | |\n| `three` | `p`, `q`, `r`, `more` | |\n"
                "| `gone` | | |\n")
            sys.argv = ["trace_events.py", root, "--check"]
            with open(os.devnull, "w") as quiet:
                saved, sys.stderr = sys.stderr, quiet
                try:
                    self.assertEqual(trace_events.main(), 1)
                finally:
                    sys.stderr = saved
            rows = trace_events.documented_events(pathlib.Path(root))
            self.assertEqual(rows["three"], ["p", "q", "r", "more"])


if __name__ == "__main__":
    unittest.main()
