#pragma once

/// Puts the main menu on the main window.
void installMainMenu();

/// Opens the splash screen, and after it the menu, the background and the login.
void startProgram();
