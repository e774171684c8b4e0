#pragma once

// Makes the platform's widget classes known to the layout loader by their class names, so layout
// files can name them ("Label", "Button", "TableView", ...). Safe to call more than once.
void registerPlatformWidgets();
