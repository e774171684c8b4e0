#pragma once

// Registers the menus' layout classes with the layout loader.
void registerMenuViews();
