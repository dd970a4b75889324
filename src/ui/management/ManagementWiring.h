#pragma once
// Puts the management screens into the hooks of the libraries below them: the
// screen built with every gameplay scene (its canvas, shell and controller),
// the start strategies' ShowManagementUI, the duty screens' view-only mode,
// hiding, district clearing and date panel, the city area's view-only
// question, the gameplay scene's management canvas and its camera, the
// model's incident statistics, the map district labels, the map view's shop
// hiding, the management map camera's squad and district picks, the map
// markers' management question, and the swipe detector.
struct ManagementWiring {
    static void Install();
};
