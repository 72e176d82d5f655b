#pragma once

enum class ImeRequest {
    SwitchOn,  // to the first installed input method editor, when none is active
    SwitchOff, // toggle an active input method editor off
};

// The hint window switches the keyboard to an input method for names and back
// for codes. Returns whether it switched one on. Linux desktops switch input
// methods themselves, so here nothing is switched.
bool SwitchInputMethod(ImeRequest request);
