"""Every digit of the atlas fonts (the coin digits, the HUD's and the shoot
button's numbers) keeps its ink about the middle of its cell: a digit drawn
at one edge of its cell leaves a gap in every number it stands in."""

import os
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
import overlay_assets  # noqa: E402
import result_assets  # noqa: E402


def ink_middle(alpha_at, left, width, height):
    """The horizontal middle of the cell's ink, as a share of the cell's width."""
    columns = [x for x in range(width) if any(alpha_at(left + x, y) > 128 for y in range(height))]
    return (min(columns) + max(columns) + 1) / 2 / width


class DigitCellsTest(unittest.TestCase):
    def assert_centred(self, alpha_at, cell_width, cell_height):
        for digit in range(10):
            with self.subTest(digit=digit):
                middle = ink_middle(alpha_at, digit * cell_width, cell_width, cell_height)
                self.assertAlmostEqual(middle, 0.5, delta=0.1)

    def test_coin_digits(self):
        canvas = result_assets.digits_canvas()
        self.assert_centred(lambda x, y: canvas.pixels[(y * canvas.width + x) * 4 + 3],
                            result_assets.DIGIT_WIDTH, result_assets.DIGIT_HEIGHT)

    def test_hud_and_shoot_button_numbers(self):
        for relative, (width, height, painter) in overlay_assets.digit_atlases().items():
            with self.subTest(atlas=os.path.basename(relative)):
                canvas = overlay_assets.painted(width, height, 1.0, painter)
                self.assert_centred(lambda x, y: canvas.pixel(x, y)[3], width // len(overlay_assets.ATLAS_TEXT), height)


if __name__ == "__main__":
    unittest.main()
