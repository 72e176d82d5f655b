/*
 * Keeps a process-wide list of C++ functions and offers them to SQL on a connection passed to
 * registerSchemaFunctions(). SQLite then runs them through one shared callback, call(), which
 * finds its target in the user data, turns the arguments into QVariants and the returned QVariant
 * into an SQL result. A function registered later reaches an open connection only when
 * registerSchemaFunctions() runs on it again.
 */
#include "platform/oradb/oraschemafunctions.h"

#include "platform/oradb/oradb.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <QMutex>
#include <QMutexLocker>
#include <sqlite3.h>
#include <vector>

namespace OraDb {

namespace {

struct Registered {
    QByteArray name;
    int arguments;
    SchemaFunction function;
};

// Connections open on any thread.
QMutex registryMutex;
std::vector<Registered> registry;

QVariant argumentOf(sqlite3_value *v)
{
    // Blobs take the default branch with texts, so a function receives both through valueText.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: return valueText(v);
    }
}

void call(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QVariantList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) arguments.append(argumentOf(argv[i]));
    const QVariant value = reinterpret_cast<SchemaFunction>(sqlite3_user_data(ctx))(arguments);
    // An invalid QVariant becomes NULL and a bool 0 or 1; a type not listed, such as a QDate, goes
    // out as its toString() text.
    switch (value.typeId()) {
    case QMetaType::UnknownType: sqlite3_result_null(ctx); break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
        sqlite3_result_int64(ctx, value.toLongLong());
        break;
    case QMetaType::Double: resultDouble(ctx, value.toDouble()); break;
    default: resultText(ctx, value.toString());
    }
}

}

void registerFunction(const QString &name, int arguments, SchemaFunction function)
{
    QMutexLocker lock(&registryMutex);
    const QByteArray utf8 = name.toUtf8();
    // SQLite ignores case in function names and tells overloads apart by argument count, so the
    // same pair replaces its entry.
    for (Registered &r : registry) {
        if (r.arguments == arguments && r.name.compare(utf8, Qt::CaseInsensitive) == 0) {
            r.function = function;
            return;
        }
    }
    registry.push_back({utf8, arguments, function});
}

bool registerSchemaFunctions(sqlite3 *db, QString &error)
{
    QMutexLocker lock(&registryMutex);
    for (const Registered &r : registry) {
        // Not deterministic: a schema's function may read the clock, as the host's age does.
        if (sqlite3_create_function_v2(db, r.name.constData(), r.arguments, SQLITE_UTF8,
                                       reinterpret_cast<void *>(r.function), call, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

}
