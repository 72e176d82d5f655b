/*
 * Both requests do nothing and report that no input method was switched on.
 */
#include "InputMethod.h"

bool SwitchInputMethod(ImeRequest)
{
    return false;
}
