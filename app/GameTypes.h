#pragma once

// Kinds shared across the game's screens, actors and progress. The numbers
// are persisted and index the data files, so they never change.

// The screen the game manager last switched to.
enum SceneType : int {
    kSceneNone = 0,
    kSceneMainMenu = 1,
    kSceneMap = 2,
    kSceneLoading = 3,
    kSceneComics = 4,
    kSceneUpgradeCharacter = 5,
    kSceneUpgradeBoat = 6,
    kSceneCoinsShop = 7,
    kSceneSettings = 8,
    kSceneGameplay = 9,
};

enum CarType : int {
    kCarYellow = 0,
    kCarGreen = 1,
    kCarCarroty = 2,
};
inline constexpr int kCarTypeCount = 3;

enum DriverType : int {
    kDriverNone = -1,
    kDriverSergeant = 0,
    kDriverAviator = 1,
    kDriverRed = 2,
    kDriverBiker = 3,
    kDriverSkipper = 4,
    kDriverMuslim = 5,
    kDriverOrvik = 6,
};
inline constexpr int kDriverTypeCount = 7;

// Each car carries the gun of its own number.
enum GunType : int {
    kGunRedBullets = 0,
    kGunShotgun = 1,
    kGunHomingRocket = 2,
};

enum PowerupAssetType : int {
    kPowerupMagnet = 0,
    kPowerupShield = 1,
    kPowerupTurbo = 2,
    kPowerupDoubleCoins = 3,
    kPowerupFourfoldCoins = 4,
    kPowerupAutomaticBullets = 5,
    kPowerupPropellerCar = 6,
    kPowerupElephantCar = 7,
    kPowerupChickenCar = 8,
};

// Indexes "Files/BoatItems.plist" and the upgrade keys of the progress.
enum UpgradeBoatMenuItemType : int {
    kUpgradeAirTank = 0,
    kUpgradeBattery = 1,
    kUpgradeEngine = 2,
    kUpgradePropeller = 3,
    kUpgradeGun = 4,
};
inline constexpr int kUpgradeKindCount = 5;
