#pragma once

#include "casequery/CaseExportFilter.h"

#include <QString>
#include <QStringList>

// The statements that read the export's rows for the check and the grouping:
// the rows of the export's sheets under its filter, with only the columns
// asked for and in no order. Few columns of the registration view, unordered
// and not joined, are read without the view's other columns; ordered or
// joined, the embedded database computes all of them for every row.

enum class Visits { All, Registered };
// Rows of "病例信息", or those of its registrations; columns of the registration view.
QString CaseRowsStatement(const CaseExportFilter &filter, const QStringList &columns, Visits visits = Visits::All);

enum class ItemSheet { Symptoms, Diagnoses };
// A column of the registration view: 1 when the case has rows on "症状信息"
// or "初步诊断", that is, one of the items the sheet lists is ticked, else 0.
// It reads the flags where the sheet's view builds a row per item in full.
QString ItemsTickedColumn(ItemSheet sheet);

enum class DetailSheet { Foods, Specimens };
// Rows of "暴露信息" or "标本信息"; columns of the sheet's table, t.
QString DetailRowsStatement(DetailSheet sheet, const CaseExportFilter &filter, const QStringList &columns);
