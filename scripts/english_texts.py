"""Writes "Files/EnglishTexts.plist": the game's own English text of every key
the overlays, the front screens and the shop ask for, shown where the
platform has no translation (no Java side, an unknown key). A number goes
into the one placeholder of a text."""

import os
import plistlib

TEXTS = {
    # In-run warnings, hints and the first-run help.
    "lowOxygen": "Low oxygen!",
    "lowBattery": "Low battery!",
    "tapToShoot": "Tap to shoot",
    "tapAndHoldToGoUp": "Tap and hold to go up",
    "releaseToGoDown": "Release to go down",
    "introTitle": "Watch out for",
    "decreaseOxygen": "Takes oxygen",
    "decreaseEnergy": "Takes energy",
    "decreaseSpeed": "Slows you down",
    "kills": "Kills you",
    # The one-time panels.
    "upgradeAirTankToGoFurther": "Upgrade your air tank to go further",
    "congretulations": "Congratulations!",
    "yourMission": "Your mission goes on",
    "congretulationsMessage": "You finished every level. Try the endless dive and beat your best distance.",
    # The result screen and its offers.
    "meter": "m",
    "enemyKilled": "Enemies",
    "Distance": "Distance",
    "Collected": "Collected",
    "Total": "Total",
    "bestScore": "Best",
    "share": "Share",
    "invite": "Invite",
    "watchAnAds": "Watch an ad",
    # The rate-us dialog.
    "pleaseRateUs": "Rate us!",
    "RateUsDescription": "Enjoying the dive? Tell us in the store.",
    "rateNow": "Rate now",
    "remaindMeLater": "Later",
    # The front screens.
    "dailyReward": "Daily Reward",
    "or": "or",
    "getCoins": "Get %d",
    "coins": "%d",
    "complateLevelOne": "Complete the first stage",
    "complateLevelTwo": "Complete the second stage",
    # The boat upgrade screen.
    "upgradeAirTank": "Air Tank",
    "upgradeBattery": "Battery",
    "upgradeEngine": "Engine",
    "upgradePropeller": "Propeller",
    "upgradeGun": "Gun",
    "upgradeAirTankCaption": "Dive longer",
    "upgradeBatteryCaption": "Rise longer",
    "upgradeEngineCaption": "Drive faster",
    "upgradePropellerCaption": "Steer quicker",
    "upgradeGunCaption": "Shoot harder",
    # The car and driver selection and its popups.
    "Engine": "Engine",
    "Propeller": "Propeller",
    "Electricity": "Electricity",
    "Air": "Air",
    "Gun": "Gun",
    "locked": "LOCKED",
    "changeWithBetterBoatToPlay": "Change to a better boat to play",
    "boatDescriptionOne": "Complete the first stage to unlock this boat",
    "boatDescriptionTwo": "Complete the second stage to unlock this boat",
    "boatDescriptionTree": "Play the endless dive to unlock this boat",
    "completeSubmirineTounlockCharacter": "Complete the submarine stage to unlock this character",
    "completeCrashedshipTounlockCharacter": "Complete the crashed ship stage to unlock this character",
    "playEndlessDiscoverCharacter": "Play the endless dive to discover this character",
    "notEnoughCoins": "Not enough coins",
    "buyConfirm": "Buy for %d coins?",
}


def write_english_texts(root):
    path = os.path.join(root, "Files", "EnglishTexts.plist")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        plistlib.dump(TEXTS, out, fmt=plistlib.FMT_XML, sort_keys=True)
