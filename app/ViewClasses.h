#pragma once

// Makes the app's view and cell classes known to the layout loader by name.
void registerViewClasses();
