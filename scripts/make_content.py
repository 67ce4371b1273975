#!/usr/bin/env python3
"""Writes the content pack that the game runs on: data property lists, the
scene files of the screens and play worlds (one module a family), the
gallery level of every node kind (gallery_level_file.py),
the gun and scene sheets, the grey-scale shader, plain generated images and
short silent-ish sounds. Values are round numbers so that tests can state
them. The writers run side by side in a few processes; the pack comes out
the same, byte for byte, whatever their order (scripts/same_content.py
compares two packs). Usage: make_content.py OUTPUT_FOLDER"""

import itertools
import math
import multiprocessing
import os
import plistlib
import shutil
import struct
import sys
import traceback
import wave
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import actor_gallery  # noqa: E402
import car_assets  # noqa: E402
import content_files  # noqa: E402
import enemy_assets  # noqa: E402
import english_texts  # noqa: E402
import fish_assets  # noqa: E402
import gallery_level_file  # noqa: E402
import overlay_assets  # noqa: E402
import play_files  # noqa: E402
import result_assets  # noqa: E402
import scene_files  # noqa: E402
import screen_files  # noqa: E402
import shop_files  # noqa: E402
import vehicle_assets  # noqa: E402

LEVEL_COUNT = 11
# Image sets: folder and scale against the full-size art.
IMAGE_SETS = [("hd", 1.0), ("sd", 0.5)]


def output_path(root, relative):
    """The file's full path, its folder made."""
    return content_files.claim(os.path.join(root, relative))


def write_plist(root, relative, value):
    with open(output_path(root, relative), "wb") as out:
        plistlib.dump(value, out, fmt=plistlib.FMT_XML, sort_keys=True)


def png_bytes(width, height, pixel):
    """RGBA PNG of pixel(x, y) -> (r, g, b, a), rows top-down."""
    columns = range(width)
    return png_bytes_of_rows(width, height, lambda y: bytes(
        itertools.chain.from_iterable(map(pixel, columns, itertools.repeat(y, width)))))


def png_bytes_of_rows(width, height, row):
    """RGBA PNG of row(y) -> the row's bytes (r, g, b, a for each pixel),
    for pictures whose rows are faster made whole than pixel by pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(row(y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def write_png(root, relative, width, height, pixel):
    with open(output_path(root, relative), "wb") as out:
        out.write(png_bytes(width, height, pixel))


def write_png_of_rows(root, relative, width, height, row):
    with open(output_path(root, relative), "wb") as out:
        out.write(png_bytes_of_rows(width, height, row))


def solid(colour):
    return lambda x, y: colour


def disc(colour, width, height):
    cx, cy, r = (width - 1) / 2, (height - 1) / 2, min(width, height) / 2
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else (0, 0, 0, 0)


def write_sound(root, relative, seconds, frequency):
    """A quiet tone of the given length. The game names most of its sounds
    .mp3; the audio stand-in reads the container, not the name."""
    rate = 8000
    frames = bytearray()
    for i in range(int(rate * seconds)):
        frames.extend(struct.pack("<h", int(800 * math.sin(2 * math.pi * frequency * i / rate))))
    with wave.open(output_path(root, relative), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


# --- data --------------------------------------------------------------------

def app_config():
    moment = {"Count": 3, "ShowSecondary": 0}
    return {
        "RateUs": {"ChangeCountOnBecameActive": False, "Count": 5, "NoCount": 10, "LaterCount": 3},
        "Interstitial": {"On Enter": moment, "On Exit": moment, "On Start": moment,
                         "On Stop": {"Count": 2, "ScoreCount": 1000, "ShowSecondary": 0}},
        "Details": {
            "FaceBook": {"likeUrl": "https://social.example.com/like", "HashTag": "#submarinecar"},
            "MoreApps": {"ShowMoreAppsUsingBack": False, "DeveloperURL": "https://store.example.com/developer"},
            "FeaturedApp": {"ShowFeaturedAppUsingBack": False, "SpashVersion": 1,
                            "SpashURL": "https://splash.example.com/", "AndroidAppURL": "https://store.example.com/app",
                            "AppDidFinishLaunching": 100, "AppWillEnterForeground": 100},
            "AppsFlyer": 100,
            "ShowBannerView": True,
            "ShareCounOnGameOver": 3,
            "VideoAdsCoins": [100] * LEVEL_COUNT,
            "ShareCoins": [50] * LEVEL_COUNT,
            "InviteCoins": [50] * LEVEL_COUNT,
            "NeedAirInSeconds": 120,
            "NeedBatteryInSeconds": 445,
        },
    }


def level_music(level):
    return ["Sounds/Bg/level-1.mp3", "Sounds/Bg/level-2.mp3", "Sounds/Bg/level-5.mp3", "Sounds/Bg/level-2.mp3",
            "Sounds/Bg/level-3.mp3", "Sounds/Bg/level-4.mp3", "Sounds/Bg/level-3.mp3",
            "Sounds/Bg/level-4.mp3"][level] if level < 8 else "Sounds/Bg/level-1.mp3"


def sounds_list():
    move_loops = ["Sounds/Move/Movement_Loop_5.wav", "Sounds/Move/Movement_Loop_3.wav",
                  "Sounds/Move/Movement_Loop_4.wav"]
    return {
        "CarSounds": [[loop, "Sounds/Rocket_Launch_%d.mp3" % (car + 1)] for car, loop in enumerate(move_loops)],
        "LevelSounds": [[level_music(level), "Sounds/GamePlay_BG_%d.wav" % (1 if level < 4 else 2),
                         "Sounds/Coin_1.mp3"] for level in range(LEVEL_COUNT)],
    }




GREY_SCALE_SHADER = """#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    // Luma weights of the usual video standard; alpha is kept.
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, colour.a);
}
"""

SOUND_FILES = """Achqareba.mp3 Air_Fish_Shejaxeba.mp3 BG_Specs_1.mp3 BG_Specs_2.mp3 BG_Specs_3.mp3 BG_Specs_4.mp3
Barierze_Afetqeba.mp3 Blue_Fish_Shot.mp3 Button_3.mp3 Coin_1.mp3 Coins_Treasure.mp3 Death_Slide.mp3 Decline.mp3
El_Fish_01.mp3 Electric_Fish_Spark_1.mp3 Electric_Shock_2.mp3 Elephant_Coin.mp3 Elephant_Crash.mp3
Elephant_Swim_Loop.wav FatFish_2.mp3 Flurp_Fish_Suck.mp3 Flying_Elephant_Tap_Wing.mp3 GamePlay_BG_1.wav
GamePlay_BG_2.wav General_Transform_Deactivate.mp3 General_Transformation.mp3 Go_Button.mp3 Hidden_Fish_01.mp3
Map_Slide_Down.mp3 Map_Slide_Up.mp3 Medusa_01.mp3 Menu_BG.wav Mrgvali_tevzi_Shot.mp3 Pause_Whoosh_1.mp3
Pause_Whoosh_2.mp3 Pink_Medusa_Shot.mp3 Powerup-Timer.mp3 Propeller_Kill.mp3 Propeller_Movement_Loop.wav
Propeller_Tap.mp3 Propeller_Transform.mp3 Rocket_Alarm.mp3 Rocket_Explosion.mp3 Rocket_Explosion_1.mp3
Rocket_Explosion_2.mp3 Rocket_Explosion_3.mp3 Rocket_Launch.mp3 Rocket_Launch_1.mp3 Rocket_Launch_2.mp3
Rocket_Launch_3.mp3 Rocket_Launch_4.mp3 Shejaxeba_1.mp3 Shejaxeba_4.mp3 Shop_Air_Balloon_Slide.mp3
Shop_Air_Baloon_Buy.mp3 Shop_Battery_Buy.mp3 Shop_Engine_Slide.mp3 Shop_Gun_Buy.mp3 Shop_Gun_Slide.mp3
Shop_Light_Box_Slide.mp3 Shop_Propeller_Buy.mp3 Shop_Propeller_Slide.mp3 Shopt_engine_Buy.mp3
Transform_Slurp_Fish.mp3 Unlock_Character.mp3 Whale_1.mp3 Whale_3.mp3 Whale_4.mp3 Whale_5.mp3 Xaxuni_Loop.wav
Yellow_Button_1.mp3 Zombie_Jump.mp3 Zombie_Jump_Down.mp3 Zombie_Kill.mp3 Zombie_Transform.mp3
Zombie_Walk_Loop.wav no-bullets.mp3 powerup-2x.mp3 powerup-accelerate.mp3 powerup-bullet.mp3 powerup-magnet.mp3
powerup-shield.mp3 shield-crash.mp3 shield-loop.wav shop_Light_Box_Buy.mp3
Move/Movement_Loop_3.wav Move/Movement_Loop_4.wav Move/Movement_Loop_5.wav""".split()
MUSIC_FILES = ["Bg/menu.mp3"] + ["Bg/level-%d.mp3" % n for n in range(1, 6)]


def write_sounds(root):
    # Effects last a second, music and ambience loops four.
    for index, name in enumerate(SOUND_FILES):
        long_loop = name.endswith("_BG.wav") or name.startswith("GamePlay_BG_")
        write_sound(root, "Sounds/" + name, 4.0 if long_loop else 1.0, 220 + 10 * index)
    for index, name in enumerate(MUSIC_FILES):
        write_sound(root, "Sounds/" + name, 4.0, 110 + 20 * index)
    write_sound(root, "ComicsSpine/comics.mp3", 4.0, 330)


def write_images(root):
    for folder, scale in IMAGE_SETS:
        def size(points):
            return max(1, int(points * scale))

        write_png(root, folder + "/CoinsShop/LoadingItem.png", size(8), size(8),
                  disc((255, 255, 255, 255), size(8), size(8)))
        write_png(root, folder + "/Settings/Button-02.png", size(40), size(40),
                  disc((250, 200, 40, 255), size(40), size(40)))
        write_png(root, folder + "/Settings/SliderBack.png", size(300), size(20), solid((60, 60, 60, 255)))
        write_png(root, folder + "/Settings/SliderFill.png", size(300), size(20), solid((40, 200, 90, 255)))
        write_png(root, folder + "/Settings/SliderThumb.png", size(30), size(30),
                  disc((255, 255, 255, 255), size(30), size(30)))
        # Tiled textures repeat, which GL ES 2.0 allows for power-of-two sizes only.
        tile = size(64)
        write_png(root, folder + "/Shapes/Tile.png", tile, tile,
                  lambda x, y: (90, 200, 120, 255) if (x * 4 // tile + y * 4 // tile) % 2 else (40, 120, 70, 255))
        write_scene_sheet(root, folder, scale)


def write_scene_sheet(root, folder, scale):
    """The scene files' frames, one above the other in a single column, two
    clear rows apart so that filtering never reaches a neighbour."""
    frames, placed, y = {}, [], 0
    for name, (width, height, shape, colour) in scene_files.SHEET_FRAMES.items():
        w, h = max(1, int(width * scale)), max(1, int(height * scale))
        frames[name] = {"frame": "{{0,%d},{%d,%d}}" % (y, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        placed.append((y, w, h, disc(colour, w, h) if shape == "disc" else solid(colour)))
        y += h + 2
    sheet_width = max(w for _, w, _, _ in placed)
    stem = folder + "/Spritesheets/" + os.path.splitext(scene_files.SHEET_IMAGE)[0]
    write_plist(root, stem + ".plist", {
        "frames": frames,
        "metadata": {"format": 2, "textureFileName": scene_files.SHEET_IMAGE, "size": "{%d,%d}" % (sheet_width, y)}})

    def pixel(px, py):
        for top, w, h, paint in placed:
            if top <= py < top + h:
                return paint(px, py - top) if px < w else (0, 0, 0, 0)
        return (0, 0, 0, 0)

    write_png(root, stem + ".png", sheet_width, y, pixel)


def write_data(root):
    write_plist(root, "Files/AppConfig.plist", app_config())
    write_plist(root, "Files/Sounds.plist", sounds_list())
    gallery_level_file.write_gallery(os.path.join(root, "Levels"))
    with open(output_path(root, "shaders/example_greyScale.fsh"), "w") as out:
        out.write(GREY_SCALE_SHADER)
    actor_gallery.write_actor_gallery(root)
    english_texts.write_english_texts(root)


# Independent writers, each a function of the content root, run side by side
# in a few processes; the longest first, so that the short ones fill in
# beside them.
WRITERS = (
    screen_files.screen_writers(IMAGE_SETS, write_png, write_png_of_rows)
    + overlay_assets.overlay_writers(IMAGE_SETS, write_png_of_rows)
    + [lambda root: shop_files.write_shop_content(root, IMAGE_SETS, png_bytes, png_bytes_of_rows, write_plist),
       lambda root: result_assets.write_result_assets(root, IMAGE_SETS, write_png_of_rows),
       lambda root: play_files.write_play_content(root, IMAGE_SETS, write_png, write_png_of_rows),
       lambda root: car_assets.write_car_assets(root, IMAGE_SETS, write_png),
       lambda root: vehicle_assets.write_vehicle_content(root, IMAGE_SETS, write_png),
       write_sounds,
       # One sheet for every enemy of a run: one texture, fewer draw calls.
       lambda root: enemy_assets.write_enemy_content(root, IMAGE_SETS, write_png, packed=[fish_assets.FRAMES]),
       write_images,
       fish_assets.write_fish_content,
       write_data])
# Other builds share the machine: at most this many processes.
MOST_PROCESSES = 6


def _run_writer(root, index):
    """The writer's failure as text: the exception classes of the writers
    need not survive the trip between processes."""
    try:
        WRITERS[index](root)
        return None
    except Exception:  # noqa: BLE001 - any failure of a writer fails the generation
        return traceback.format_exc()


def generate(root):
    content_files.begin_generation()
    processes = max(1, min(MOST_PROCESSES, os.cpu_count() or 1))
    forking = multiprocessing.get_context("fork")
    with content_files.shared_claims(forking), forking.Pool(processes) as pool:
        pending = [pool.apply_async(_run_writer, (root, index)) for index in range(len(WRITERS))]
        failures = [failure for failure in (job.get() for job in pending) if failure]
    if failures:
        raise SystemExit("content generation failed:\n" + "\n".join(failures))
    content_files.end_generation(root, [folder for folder, _ in IMAGE_SETS])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    if os.path.isdir(root):
        shutil.rmtree(root)
    os.makedirs(root)
    generate(root)


if __name__ == "__main__":
    main()
