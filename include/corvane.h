/* Corvane: foodborne-disease surveillance plug-in of the doctor workstation.
 *
 * A host loads libCorvane.so at run time and resolves the four functions by
 * name. Each call is self-contained and returns when its check is done or its
 * modal window is closed. The host keeps ownership of its database
 * connection: the library neither opens, closes nor commits it by itself.
 */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define CORVANE_CALL __stdcall
#else
#define CORVANE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's application object. Fill structSize with sizeof(CorvaneHostApplication):
 * later versions add fields at the end and read only what structSize covers. */
typedef struct CorvaneHostApplication {
    uint32_t structSize;
    /* The host's main window (a QWidget*), owner of the library's windows and boxes; may be null. */
    void *mainWindow;
    /* Passed back to the callbacks below. */
    void *context;
    /* Optional: shows the question box for the library (UTF-8 texts); returns non-zero for Yes.
     * When null, the library shows a Qt box owned by mainWindow. */
    int (*askYesNo)(void *context, const char *text, const char *caption);
    /* Optional: receives the message of a call that failed (a null handle, a database error, a process
     * that cannot show windows). The failing call returns false or nothing.
     * When null, or when structSize does not cover it: CheckSYJB writes the message to standard error;
     * RegSYJB, RegSYJBF and SYBRXXCX show it in a modal box and wait for the user to close it, which
     * blocks a process that has nobody at the screen. Hosts without a user must pass this callback. */
    void (*reportFailure)(void *context, const char *message);
} CorvaneHostApplication;

/* database: pointer to the host's open QSqlDatabase. visitKind: 0 outpatient, any other value inpatient.
 * True when the visit carries a flagged foodborne-disease diagnosis that is not registered yet.
 * Shows no window: it also runs in a process without a display or with only a QCoreApplication.
 * The other three need a process that can show windows (a QApplication, or none and a display);
 * elsewhere they report a failure and return. */
typedef bool (CORVANE_CALL *CheckSYJBFunc)(double visitId, double visitKind, void *database,
                                           const CorvaneHostApplication *host);
/* Opens the registration window for the visit when it has no registration yet. */
typedef void (CORVANE_CALL *RegSYJBFunc)(double visitId, double visitKind, void *database,
                                         const CorvaneHostApplication *host, int32_t reserved, int32_t operatorId);
/* As RegSYJB, without handing the host's main window to the library's application window. */
typedef void (CORVANE_CALL *RegSYJBFFunc)(double visitId, double visitKind, void *database,
                                          const CorvaneHostApplication *host, int32_t reserved, int32_t operatorId,
                                          int32_t reserved2);
/* Opens the registered-case query window. visitKind: 0, 1, or -1 for both. */
typedef void (CORVANE_CALL *SYBRXXCXFunc)(void *database, const CorvaneHostApplication *host, int32_t visitKind,
                                          int32_t reserved, int32_t operatorId);

bool CORVANE_CALL CheckSYJB(double visitId, double visitKind, void *database, const CorvaneHostApplication *host);
void CORVANE_CALL RegSYJB(double visitId, double visitKind, void *database, const CorvaneHostApplication *host,
                          int32_t reserved, int32_t operatorId);
void CORVANE_CALL RegSYJBF(double visitId, double visitKind, void *database, const CorvaneHostApplication *host,
                           int32_t reserved, int32_t operatorId, int32_t reserved2);
void CORVANE_CALL SYBRXXCX(void *database, const CorvaneHostApplication *host, int32_t visitKind, int32_t reserved,
                           int32_t operatorId);

#ifdef __cplusplus
}
#endif

#endif
