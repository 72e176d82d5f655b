#pragma once

#include <QString>

// A number the import takes as a contact: a mainland mobile number (11
// digits from 13 to 19, "+86" or "0086" before it allowed), or a landline
// with its area code (0, two or three digits, then seven or eight, a hyphen,
// a blank or brackets around the area code allowed, an extension after "-"
// or "转"). Full-width digits and signs count as their plain forms.
bool IsContactPhone(const QString &text);
