#pragma once
// Puts the tutorials into the game: every gameplay scene gets its tutorial
// manager with the duty and management tutorials, and the lower libraries'
// tutorial seams (the replay buttons' start by id, the controls choice's
// played marks) reach it. Call after MenuWiring::Install.
struct UiTutorialsWiring {
    static void Install();
};
