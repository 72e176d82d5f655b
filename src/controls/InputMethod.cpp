/*
 * Answers every request with false and leaves the keyboard alone.
 */
#include "controls/InputMethod.h"

bool SwitchInputMethod(ImeRequest)
{
    return false;
}
