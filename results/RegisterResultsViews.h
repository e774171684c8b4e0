#pragma once

// Makes the catalogue's and the results' cell classes known to the layout loader by name.
void registerResultsViews();
