#!/usr/bin/env python3
"""Writes "Levels/ActorGallery.lvplist": one of every actor kind's asset
(cars, driver, bullets, coins, markers, the powerup, every enemy, the fish
schools, mother and child, the runners and the three vehicles) in a grid
across the game world, each drawn as its file has it, for a screenshot that
tells every kind apart (the host's --level).

make_content.py calls write_actor_gallery(root)."""

import math
import os

import car_assets
import enemy_assets
import fish_assets
import level_file
import vehicle_assets

COLUMNS = 8
# Small enough that the widest kinds (the jellyfish group, the eye fish) keep to their cells.
SCALE = 0.55
# Kinds drawn at their own scale: the cars as in a run, the bullets large enough to tell apart.
SCALES = dict([("%sCarAsset.lvasset" % car, 0.25) for car in car_assets.CAR_KEYS]
              + [("%s.lvasset" % kind, 3.0) for kind in car_assets.BULLET_KINDS])


def actor_files():
    """Every kind's asset file, the player's first."""
    player = (["%sCarAsset.lvasset" % car for car in car_assets.CAR_KEYS] + ["SergeantAsset.lvasset"]
              + ["%s.lvasset" % kind for kind in car_assets.BULLET_KINDS]
              + ["Coin_1.lvasset", "Bonus_Coin_1.lvasset", "GoldBoxAsset.lvasset", "StageCompleteAsset.lvasset",
                 "Powerup.lvasset"])
    return (player + list(enemy_assets.enemy_assets()) + list(fish_assets.fish_assets())
            + list(vehicle_assets.vehicle_assets()))


def gallery_level(asset_files):
    rows = math.ceil(len(asset_files) / COLUMNS)
    nodes = [level_file.asset_node("Gallery" + asset_file.split(".")[0], asset_file,
                                   position=((i % COLUMNS + 0.5) / COLUMNS, (i // COLUMNS + 0.5) / rows),
                                   scale=(SCALES.get(asset_file, SCALE),) * 2)
             for i, asset_file in enumerate(asset_files)]
    return level_file.level([level_file.game_world(nodes)], background=level_file.color(0.05, 0.2, 0.35))


def write_actor_gallery(root):
    level_file.write_level(os.path.join(root, "Levels", "ActorGallery.lvplist"), gallery_level(actor_files()))
