#pragma once

#include <QDate>
#include <QStringView>

// A resident identity card number read as GB 11643 lays it out: 18
// characters (six of area, eight of birth date, three of sequence, one check
// character), or the old form of 15 digits (a two-digit year of the 1900s,
// no check character).
struct IdCardNumber {
    bool wellFormed = false; // 17 digits and a digit or X, or 15 digits
    bool oldForm = false;
    bool checkDigitRight = false; // always true for the old form
    bool knownArea = false;       // the first two digits name a province
    QDate birth;                  // invalid when the digits give no existing day
};

IdCardNumber ReadIdCardNumber(QStringView text);
