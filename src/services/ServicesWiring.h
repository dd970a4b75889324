#pragma once
// Fills the seams of the libraries below that the platform services, mods and
// cinematics answer: the scenario events' sounds, videos, cut-scenes and
// screen shake, and the credits of the main menu and of a campaign's end.
struct ServicesWiring {
    static void Install();
};
