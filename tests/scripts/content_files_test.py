"""A content file claimed twice in one generation is refused, naming both
writers, however the path is spelled and whichever helper carries the write;
a claim made in one process of a generation binds the others; a sprite
frame that two sheets define fails the generation, naming the frame and
both sheets."""

import multiprocessing
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import content_files  # noqa: E402
import level_file  # noqa: E402
import make_content  # noqa: E402


def screens_writer(root, relative):
    make_content.write_png(root, relative, 2, 2, make_content.solid((255, 0, 0, 255)))


def shop_writer(root, relative):
    make_content.write_png(root, relative, 2, 2, make_content.solid((0, 0, 255, 255)))


def level_writer(root, relative):
    level_file.write(os.path.join(root, relative), {"key": 1})


def direct_writer(root, relative):
    with open(content_files.claim(os.path.join(root, relative)), "w") as out:
        out.write("x")


class ContentFilesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        content_files.begin_generation()

    def tearDown(self):
        self.folder.cleanup()

    def test_second_writer_is_refused_with_both_names(self):
        cases = [  # first writer, second writer, first spelling, second spelling
            (screens_writer, shop_writer, "hd/Menu/icon.png", "hd/Menu/icon.png"),
            (screens_writer, shop_writer, "hd/Menu/icon.png", "hd/./Other/../Menu/icon.png"),
            (level_writer, direct_writer, "Files/Items.plist", "Files/Items.plist"),
            (direct_writer, direct_writer, "Fonts/a.ttf", "Fonts/a.ttf"),
        ]
        for first, second, first_path, second_path in cases:
            with self.subTest(first=first.__name__, second=second.__name__, path=second_path):
                content_files.begin_generation()
                first(self.root, first_path)
                with open(os.path.join(self.root, first_path), "rb") as kept:
                    before = kept.read()
                with self.assertRaises(content_files.FileWrittenTwice) as refused:
                    second(self.root, second_path)
                message = str(refused.exception)
                self.assertIn(second_path, message)
                self.assertIn("content_files_test." + first.__name__, message)
                self.assertIn("content_files_test." + second.__name__, message)
                with open(os.path.join(self.root, first_path), "rb") as kept:
                    self.assertEqual(kept.read(), before, "the first writer's file is left as it was")

    def test_distinct_paths_and_new_generations_are_free(self):
        screens_writer(self.root, "hd/a/b/one.png")
        shop_writer(self.root, "sd/a/b/one.png")
        self.assertTrue(os.path.isfile(os.path.join(self.root, "sd/a/b/one.png")), "the folder is made")
        content_files.begin_generation()
        shop_writer(self.root, "hd/a/b/one.png")


    def test_claims_bind_across_processes(self):
        forking = multiprocessing.get_context("fork")
        with content_files.shared_claims(forking):
            child = forking.Process(target=screens_writer, args=(self.root, "hd/Menu/icon.png"))
            child.start()
            child.join()
            self.assertEqual(child.exitcode, 0)
            with self.assertRaises(content_files.FileWrittenTwice) as refused:
                shop_writer(self.root, "hd/Menu/icon.png")
            self.assertIn("content_files_test.screens_writer", str(refused.exception))
            direct_writer(self.root, "Fonts/a.ttf")
        with self.assertRaises(content_files.FileWrittenTwice):
            direct_writer(self.root, "Fonts/a.ttf")  # the claims outlive the sharing

    def write_sheet(self, relative, frames):
        make_content.write_plist(self.root, relative, {
            "frames": {name: {"frame": "{{0,0},{2,2}}"} for name in frames},
            "metadata": {"format": 2, "textureFileName": os.path.basename(relative)}})

    def test_frame_of_two_sheets_fails_naming_frame_and_sheets(self):
        self.write_sheet("hd/Spritesheets/World.plist", ["sand", "rock"])
        self.write_sheet("hd/Spritesheets/Screens.plist", ["panel", "sand"])
        with self.assertRaises(content_files.FrameDefinedTwice) as refused:
            content_files.end_generation(self.root, ["hd", "sd"])
        message = str(refused.exception)
        for named in ("sand", os.path.join("Spritesheets", "World.plist"), os.path.join("Spritesheets", "Screens.plist")):
            self.assertIn(named, message)

    def test_one_sheet_per_density_and_other_files_share_no_frames(self):
        self.write_sheet("hd/Spritesheets/World.plist", ["sand"])
        self.write_sheet("sd/Spritesheets/World.plist", ["sand"])
        self.write_sheet("hd/Spritesheets/Screens.plist", ["screen-sand"])
        make_content.write_plist(self.root, "Files/Items.plist", {"frames": {"sand": 1}})  # no sheet: no metadata
        level_writer(self.root, "Levels/a.lvplist")
        screens_writer(self.root, "hd/Spritesheets/World.png")
        content_files.end_generation(self.root, ["hd", "sd"])
        content_files.begin_generation()
        self.write_sheet("hd/Spritesheets/Screens.plist", ["sand"])
        content_files.end_generation(self.root, ["hd", "sd"])


if __name__ == "__main__":
    unittest.main()
