"""The include-floor checker fails on every kind of include against the floors."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1)

# low < middle < high; side sits beside middle on high's floor below.
FLOORS = """\
low: low: low
middle: middle: middle low
side: side: side low
high: high: high middle side low
"""


class CheckFloorsTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text)
            floors = os.path.join(root, "floors.txt")
            with open(floors, "w") as out:
                out.write(FLOORS)
            return subprocess.run([sys.executable, CHECKER, root, floors], capture_output=True, text=True)

    def test_includes_of_the_own_floor_and_below_pass(self):
        result = self.run_on({
            "low/Base.h": "#pragma once\n#include <vector>\n",
            "low/backend-linux/Impl.cpp": '#include "low/Base.h"\n',
            "middle/Thing.h": '#include "low/Base.h"\n#include "Other.h"\n',
            "middle/Other.h": "#pragma once\n",
            "high/Top.cpp": '#include "middle/Thing.h"\n#include "side/Beside.h"\n',
            "side/Beside.h": '#include "low/Base.h"\n',
        })
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_planted_upward_include_fails_and_names_the_line(self):
        cases = {
            "upward": ({"low/Base.h": '#pragma once\n\n#include "middle/Thing.h"\n', "middle/Thing.h": ""},
                       "low/Base.h:3 includes middle/Thing.h of middle, not below low"),
            "two floors up": ({"low/Base.cpp": '#include "high/Top.h"\n', "high/Top.h": ""},
                              "low/Base.cpp:1 includes high/Top.h of high, not below low"),
            "sideways": ({"middle/Thing.cpp": '#include "side/Beside.h"\n', "side/Beside.h": ""},
                         "middle/Thing.cpp:1 includes side/Beside.h of side, not below middle"),
            "relative upward": ({"low/Base.cpp": '#include "../high/Top.h"\n', "high/Top.h": ""},
                                "low/Base.cpp:1 includes ../high/Top.h of high, not below low"),
            "outside every library": ({"low/Base.cpp": '#include "tests/Helper.h"\n', "tests/Helper.h": ""},
                                      "low/Base.cpp:1 includes tests/Helper.h, which no library of low may reach"),
            "a backend from outside": ({"middle/Thing.cpp": '#include "low/backend-linux/Impl.h"\n',
                                        "low/backend-linux/Impl.h": ""},
                                       "middle/Thing.cpp:1 includes low/backend-linux/Impl.h, a backend"),
        }
        for name, (files, message) in cases.items():
            with self.subTest(name):
                result = self.run_on(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)


if __name__ == "__main__":
    unittest.main()
