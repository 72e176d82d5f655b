#pragma once

#include <functional>

// Runs a user action of a window; an error it throws is shown in a box and
// the window stays as it is. No exception may leave a Qt event handler.
void ShowingErrors(const std::function<void()> &action);
