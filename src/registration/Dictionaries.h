#pragma once

class TExpandComboBox;

// The coded lists of the registration window, filled with names (MC0000)
// whose values are the entries' codes.
namespace Dictionaries {

// The entries of a dictionary of BM_TYZD00, in their display order.
void FillNames(TExpandComboBox *combo, const char *dictionary);
// The provinces of the address tree.
void FillProvinces(TExpandComboBox *combo);

}
