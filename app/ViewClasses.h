#pragma once

// Registers the compiled layouts of every screen and cell with the layout loader, by name.
void registerViewClasses();
