#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

// The data module of one entry-point call: carries the host's connection
// (DBHis, alias "His_DB") and the two queries the services use. It never
// opens, closes or commits the connection.
class TfrmDB {
public:
    static constexpr QLatin1StringView ConnectionName{"His_DB"};

    TfrmDB() = default;
    TfrmDB(const TfrmDB &) = delete;
    TfrmDB &operator=(const TfrmDB &) = delete;
    ~TfrmDB();

    // Takes the host's open connection; throws EDatabaseError for a null or closed handle.
    void AttachHandle(const QSqlDatabase *handle);

    QSqlDatabase DBHis;
    QSqlQuery qryGeneral;
    QSqlQuery QueryTEMP;
};
