#pragma once

class TInputEditBDE;

// The disease-name field's lookup: the diagnosis view, matched by pinyin
// initials, name then code in ResultList.
void ConfigureDiagnosisLookup(TInputEditBDE &edit);
