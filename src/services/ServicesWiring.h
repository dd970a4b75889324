#pragma once
// Fills the seams of the libraries below that the platform services, mods and
// cinematics answer: the scenario events' sounds, videos, cut-scenes and
// screen shake, the credits of the main menu and of a campaign's end,
// achievements, analytics, the error reporter, the cross-promotion screen and
// the city search's device location.
struct ServicesWiring {
    static void Install();
};
