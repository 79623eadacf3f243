// The designs of the board games' front end and rules objects: loaded with
// every screen's root frame built, and taken off the GUI before they go.
#pragma once

class GUIDesign;

// Null, with a log line naming it, when the design does not load.
GUIDesign* bgLoadDesignWithFrames(const char* name);
// Clears the GUI's root when it is one of the design's screens.
void bgTakeDesignOffGUI(const GUIDesign* design);
