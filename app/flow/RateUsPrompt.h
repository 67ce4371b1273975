#pragma once

// Lets the rate-us prompt policy show the rate-us dialog over the main menu.
// Installed at start; stays for the process.
void installRateUsPrompt();
