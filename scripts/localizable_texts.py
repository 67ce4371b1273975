#!/usr/bin/env python3
"""Writes "Files/Localizable.plist": the English texts of the game's keys
(misspelt keys kept as the game asks for them), for a build without the Java
side's resources. A number goes into the text's one "%d".

make_content.py calls write_localizable_texts(root, write_plist)."""

TEXTS = {
    # Tutorial and HUD.
    "tapAndHoldToGoUp": "Tap and hold to go up",
    "releaseToGoDown": "Release to go down",
    "introTitle": "Dive, dodge and collect coins!",
    "tapToShoot": "Tap to shoot",
    "lowOxygen": "Low oxygen!",
    "lowBattery": "Low battery!",
    # Result screen.
    "Distance": "Distance",
    "Collected": "Collected",
    "Total": "Total",
    "enemyKilled": "Enemies killed",
    "bestScore": "Best score",
    "meter": "m",
    "upgradeAirTankToGoFurther": "Upgrade your air tank to go further",
    # Closing panel and rate-us dialog.
    "congretulations": "Congratulations!",
    "yourMission": "Your mission is complete",
    "congretulationsMessage": "You have reached the end of this world.",
    "pleaseRateUs": "Please rate us",
    "RateUsDescription": "If you enjoy the game, give it five stars!",
    "rateNow": "Rate now",
    "remaindMeLater": "Later",
    # Front screens.
    "dailyReward": "Daily Reward",
    "or": "or",
    "getCoins": "Get %d",
    "coins": "%d",
    "watchAnAds": "Watch an ad",
    "complateLevelOne": "Complete the first stage",
    "complateLevelTwo": "Complete the second stage",
    # Shop.
    "locked": "Locked",
    "changeWithBetterBoatToPlay": "Change to a better boat to play",
    "notEnoughCoins": "Not enough coins",
    "buyConfirm": "Buy for %d coins?",
    "boatDescriptionOne": "Complete the first stage to unlock",
    "boatDescriptionTwo": "Complete the second stage to unlock",
    "boatDescriptionTree": "Reach the endless run to unlock",
    "completeSubmirineTounlockCharacter": "Complete the submarine stage to unlock",
    "completeCrashedshipTounlockCharacter": "Complete the crashed ship stage to unlock",
    "playEndlessDiscoverCharacter": "Play the endless run to discover",
    "Engine": "Engine",
    "Propeller": "Propeller",
    "Electricity": "Battery",
    "Air": "Air",
    "Gun": "Gun",
}

# The boat upgrade cards' titles and captions, by kind.
for kind, title, caption in [("AirTank", "Air tank", "Dive for longer"), ("Battery", "Battery", "Climb for longer"),
                             ("Engine", "Engine", "Climb faster"), ("Propeller", "Propeller", "Drive faster"),
                             ("Gun", "Gun", "More shots")]:
    TEXTS["upgrade" + kind] = title
    TEXTS["upgrade%sCaption" % kind] = caption


def write_localizable_texts(root, write_plist):
    write_plist(root, "Files/Localizable.plist", TEXTS)
