// The credits, the help screen's last tab: a heading and five roles with who filled them.
#pragma once

void drawCreditsPage();
