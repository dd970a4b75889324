#pragma once
// The toolkit's part of the composition root: the deferred list pass and its
// clean-up, the list views' flush at duty start, the modal dialog (on its own
// canvas above all others) as the game states' dialog, the pop-up and
// pointer questions of the cameras, the toast panel behind the model's
// toasts, and the screen orientation's owner after the first scene.
class Notifications;

struct UiToolkitWiring {
    static void Install();
    // The toast panel made by Install (null before).
    static Notifications* ToastPanel();
};
