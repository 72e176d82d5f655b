/*
 * Calls the action and reports a std::exception through its MessageOf text, then returns normally;
 * other thrown types pass through.
 */
#include "registration/ShowingErrors.h"

#include "host/HisErrors.h"
#include "platform/desktop/MessagePresenter.h"
#include "host/hisprivate.h"

void ShowingErrors(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ShowMessageBox(MessageOf(e), MessagePresenter::Error);
    }
}
