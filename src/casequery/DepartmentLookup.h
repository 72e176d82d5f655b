#pragma once

class TInputEditBDE;

// The department filter's lookup: the clinical departments, matched by
// pinyin initials; the department number is the fifth entry of ResultList.
void ConfigureDepartmentLookup(TInputEditBDE &edit);
