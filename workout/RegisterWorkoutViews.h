#pragma once

// Makes the workout screens' view and cell classes known to the layout loader by name.
void registerWorkoutViews();
