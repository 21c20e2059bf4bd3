// The profiles screen with its three slot rows, and the profile-name dialog over any screen.
#pragma once

// Title, create and delete buttons, names, icons, the current profile's tick, scores, the
// best score's crown and the delete icons of idle delete buttons; only on the profiles screen.
void drawProfilesScreen();
// The dimmed screen, the panel, the typed name and the OK button, while the dialog is open.
void drawNameDialog();
