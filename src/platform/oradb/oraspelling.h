#pragma once

#include <QString>

namespace OraDb {

// Numbers in English words, in capitals, as the SP and TH suffixes of date
// masks write them: FOUR, FOURTH, 4TH.
QString spelledNumber(qint64 n);
QString spelledOrdinal(qint64 n);
QString ordinalSuffix(qint64 n); // ST, ND, RD or TH

// A year as the YEAR element speaks it: NINETEEN NINETY-NINE, TWO THOUSAND NINE, TWENTY TEN.
QString spelledYear(int year);

}
