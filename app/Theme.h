#pragma once

// The app's look: the bundle's style sheet and the application font.
void applyTheme();
