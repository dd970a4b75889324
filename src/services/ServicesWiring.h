#pragma once
// Fills the seams of the libraries below that the platform services, mods and
// cinematics answer: the scenario events' sounds, videos, cut-scenes and
// screen shake.
struct ServicesWiring {
    static void Install();
};
